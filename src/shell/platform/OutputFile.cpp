#include "shell/platform/OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool unnamedFilesAllowed = true;
constexpr int attempts = 16;

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The open file's path through /proc, by which an unnamed file is given a name.
QByteArray selfPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// A fresh hidden name as long as the target's name, but 8 to 12 bytes: short enough
// for any file system, long enough to be unlikely taken.
QString temporaryName(const QString &targetName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const qsizetype length = qBound(qsizetype(8), native(targetName).size(), qsizetype(12));
    QString name = QStringLiteral(".kyv");
    while (name.size() < length)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

} // namespace

OutputFile::OutputFile(const QString &target, IfTargetExists ifExists)
    : target_(target.startsWith(QLatin1Char('/')) ? target : QDir::currentPath() + QLatin1Char('/') + target),
      ifExists_(ifExists)
{
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::fail(int error)
{
    return fail(QString::fromLocal8Bit(std::strerror(error)));
}

bool OutputFile::fail(const QString &reason)
{
    reason_ = reason;
    return false;
}

bool OutputFile::open()
{
    const QFileInfo existing(target_);
    // As QSaveFile does, a link is followed and the file it leads to is replaced.
    if (ifExists_ == IfTargetExists::Replace && existing.isSymLink() && !existing.canonicalFilePath().isEmpty())
        target_ = existing.canonicalFilePath();
    folder_ = target_.left(qMax<qsizetype>(1, target_.lastIndexOf(QLatin1Char('/'))));

    struct stat status {};
    int mode = -1;
    if (::stat(native(target_).constData(), &status) == 0) {
        if (ifExists_ == IfTargetExists::Fail)
            return fail(EEXIST);
        if (S_ISDIR(status.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(status.st_mode))
            return fail(QStringLiteral("Not a regular file"));
        mode = int(status.st_mode & 07777);
    }
    return openTemporary(mode);
}

bool OutputFile::openTemporary(int mode)
{
    int fd = -1;
#ifdef O_TMPFILE
    if (unnamedFilesAllowed) {
        fd = ::open(native(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // The name is given through /proc, which a sandbox may lack.
        if (fd >= 0 && ::access(selfPath(fd).constData(), F_OK) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
#endif
    // Some file systems hold no unnamed files; a short hidden name does as well.
    const QString targetName = fileNameOf(target_);
    for (int attempt = 0; fd < 0 && attempt < attempts; ++attempt) {
        const QString name = folder_ + QLatin1Char('/') + temporaryName(targetName);
        fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    // A replaced file keeps its permissions.
    if (mode >= 0)
        ::fchmod(fd, mode_t(mode));
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        discard();
        return fail(file_.errorString());
    }
    return true;
}

bool OutputFile::write(const char *data, qint64 size)
{
    if (file_.write(data, size) == size)
        return true;
    return fail(file_.errorString());
}

bool OutputFile::commit()
{
    if (!file_.isOpen() || committed_)
        return false;
    if (::fdatasync(file_.handle()) != 0 && errno != EINVAL)
        return fail(errno);
    if (!placeTemporary())
        return false;
    committed_ = true;
    file_.close();
    return true;
}

bool OutputFile::placeTemporary()
{
    const QByteArray target = native(target_);
    if (temporary_.isEmpty()) {
        // An unnamed file gets the target's name only if nobody has it.
        const QByteArray self = selfPath(file_.handle());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST || ifExists_ == IfTargetExists::Fail)
            return fail(errno);
        // Replacing: a short name first, then the rename over the target.
        for (int attempt = 0; temporary_.isEmpty() && attempt < attempts; ++attempt) {
            const QString name = folder_ + QLatin1Char('/') + temporaryName(fileNameOf(target_));
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(name).constData(), AT_SYMLINK_FOLLOW) == 0)
                temporary_ = name;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (temporary_.isEmpty())
            return fail(EEXIST);
    } else if (ifExists_ == IfTargetExists::Fail) {
        // Creating the target exclusively makes the name ours; the rename then replaces
        // only our own empty file, and losing the name to another writer fails.
        const int claimed = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (claimed < 0)
            return fail(errno);
        ::close(claimed);
        if (std::rename(native(temporary_).constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(target.constData());
            return fail(error);
        }
        temporary_.clear();
        return true;
    }
    if (std::rename(native(temporary_).constData(), target.constData()) != 0)
        return fail(errno);
    temporary_.clear();
    return true;
}

void OutputFile::discard()
{
    if (committed_)
        return;
    file_.close();
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
}

OutputFile::NamedTemporaryOnly::NamedTemporaryOnly(bool on) : previous_(unnamedFilesAllowed)
{
    if (on)
        unnamedFilesAllowed = false;
}

OutputFile::NamedTemporaryOnly::~NamedTemporaryOnly()
{
    unnamedFilesAllowed = previous_;
}

#include "shell/platform/OutputFile.h"

#include "shell/platform/HiddenOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool unnamedFilesAllowed = true;
constexpr int attempts = 16;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The open file's path through /proc, by which an unnamed file is given a name.
QByteArray selfPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QString hiddenPathIn(const QString &folder)
{
    return folder + QLatin1Char('/') + HiddenOutputs::newName();
}

// link(2)'s answers for a file system that holds no hard links.
bool noHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// The folder holds the name just given; syncing it keeps that name through a power cut.
// The output is in place already, so a folder that cannot be synced (some FUSE file
// systems refuse) changes nothing the caller could act on.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

OutputFile::OutputFile(const QString &target, IfTargetExists ifExists)
    : target_(target.startsWith(QLatin1Char('/')) ? target
                                                  : QDir::currentPath() + QLatin1Char('/') + target)
    , ifExists_(ifExists)
{}

OutputFile::~OutputFile()
{
    discard();
}

IoOutcome<> OutputFile::open()
{
    const QFileInfo existing(target_);
    // As QSaveFile does, a link is followed and the file it leads to is replaced.
    if (ifExists_ == IfTargetExists::Replace && existing.isSymLink()
        && !existing.canonicalFilePath().isEmpty())
        target_ = existing.canonicalFilePath();
    folder_ = target_.left(qMax<qsizetype>(1, target_.lastIndexOf(QLatin1Char('/'))));

    struct stat status = {};
    int mode = -1;
    if (::stat(native(target_).constData(), &status) == 0) {
        if (ifExists_ == IfTargetExists::Fail)
            return IoOutcome<>::systemFailure(EEXIST);
        if (S_ISDIR(status.st_mode))
            return IoOutcome<>::systemFailure(EISDIR);
        if (!S_ISREG(status.st_mode))
            return IoOutcome<>::failure(QStringLiteral("Not a regular file"));
        mode = int(status.st_mode & 07777);
    }
    HiddenOutputs::removeStale(folder_);
    return openTemporary(mode);
}

IoOutcome<> OutputFile::openTemporary(int mode)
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
    for (int attempt = 0; fd < 0 && attempt < attempts; ++attempt) {
        const QString name = hiddenPathIn(folder_);
        fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return IoOutcome<>::systemFailure(errno);
    }
    if (fd < 0)
        return IoOutcome<>::systemFailure(EEXIST);
    fd_ = fd;
    // Held until the output is placed or discarded: a later run that finds the hidden
    // name can tell a writer at work from one that was killed. Without locks on the file
    // system the name is never taken for stale.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // A replaced file keeps its permissions, as far as the file system can hold them.
    if (mode >= 0)
        ::fchmod(fd_, mode_t(mode));
    return IoOutcome<>::success();
}

IoOutcome<> OutputFile::write(const char *data, qint64 size)
{
    if (fd_ < 0)
        return IoOutcome<>::systemFailure(EBADF);
    // The system may take part of a write; the rest is tried again, so a full disk
    // is told by its own reason.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return IoOutcome<>::systemFailure(errno);
        if (n == 0)
            return IoOutcome<>::systemFailure(EIO);
        data += n;
        size -= n;
    }
    return IoOutcome<>::success();
}

IoOutcome<> OutputFile::commit()
{
    if (fd_ < 0 || committed_)
        return IoOutcome<>::systemFailure(EBADF);
    // Delayed write errors (a full disk on NFS) show here; the name waits for them.
    if (::fdatasync(fd_) != 0 && errno != EINVAL)
        return IoOutcome<>::systemFailure(errno);
    if (IoOutcome<> placed = placeTemporary(); !placed)
        return placed;
    committed_ = true;
    closeFile();
    syncFolder(folder_);
    return IoOutcome<>::success();
}

IoOutcome<> OutputFile::placeTemporary()
{
    const QByteArray target = native(target_);
    if (temporary_.isEmpty()) {
        // An unnamed file gets the target's name only if nobody has it.
        const QByteArray self = selfPath(fd_);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW)
            == 0)
            return IoOutcome<>::success();
        if (errno != EEXIST || ifExists_ == IfTargetExists::Fail)
            return IoOutcome<>::systemFailure(errno);
        // Replacing: a short name first, then the rename over the target.
        for (int attempt = 0; temporary_.isEmpty() && attempt < attempts; ++attempt) {
            const QString name = hiddenPathIn(folder_);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(name).constData(),
                         AT_SYMLINK_FOLLOW)
                == 0)
                temporary_ = name;
            else if (errno != EEXIST)
                return IoOutcome<>::systemFailure(errno);
        }
        if (temporary_.isEmpty())
            return IoOutcome<>::systemFailure(EEXIST);
    } else if (ifExists_ == IfTargetExists::Fail) {
        // A second link gives the whole output the target's name only if nobody has it.
        // Killed before the hidden name goes, the output stands under both, and the hidden
        // one is swept away by a later run.
        const QByteArray temporary = native(temporary_);
        if (::link(temporary.constData(), target.constData()) == 0) {
            ::unlink(temporary.constData());
            temporary_.clear();
            return IoOutcome<>::success();
        }
        if (!noHardLinks(errno))
            return IoOutcome<>::systemFailure(errno);
        // Without hard links (FAT, some FUSE and network file systems), creating the target
        // exclusively makes the name ours; the rename then replaces only our own empty
        // file, and losing the name to another writer fails. Killed between the two, the
        // target is left empty: these file systems offer no way without that gap.
        const int claimed = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                   0666);
        if (claimed < 0)
            return IoOutcome<>::systemFailure(errno);
        ::close(claimed);
        if (std::rename(temporary.constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(target.constData());
            return IoOutcome<>::systemFailure(error);
        }
        temporary_.clear();
        return IoOutcome<>::success();
    }
    if (std::rename(native(temporary_).constData(), target.constData()) != 0)
        return IoOutcome<>::systemFailure(errno);
    temporary_.clear();
    return IoOutcome<>::success();
}

void OutputFile::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void OutputFile::discard()
{
    if (committed_)
        return;
    // The name goes before the lock, so no other run takes the file for stale meanwhile.
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
    closeFile();
}

OutputFile::NamedTemporaryOnly::NamedTemporaryOnly(bool on)
    : previous_(unnamedFilesAllowed)
{
    if (on)
        unnamedFilesAllowed = false;
}

OutputFile::NamedTemporaryOnly::~NamedTemporaryOnly()
{
    unnamedFilesAllowed = previous_;
}

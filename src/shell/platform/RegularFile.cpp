#include "shell/platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

void setNotRegularReason(QString *reason, mode_t mode)
{
    setReason(reason, S_ISDIR(mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file"));
}

} // namespace

bool openForReading(QFile &file, QString *reason)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    if (path.isEmpty()) {
        setReason(reason, systemReason(ENOENT));
        return false;
    }
    // Opening a pipe or a device acts by itself (it wakes a writer waiting on the
    // pipe; a serial line or a tape answers), so a look comes first.
    struct stat status {};
    if (::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        setNotRegularReason(reason, status.st_mode);
        return false;
    }
    // What is opened may have been swapped since the look: O_NONBLOCK keeps the open
    // itself from waiting for a pipe's writer, and the opened file is looked at again.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        setNotRegularReason(reason, status.st_mode);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setReason(reason, file.errorString());
        return false;
    }
    return true;
}

QString whyNotReadable(const QString &path)
{
    QFile file(path);
    QString reason;
    return openForReading(file, &reason) ? QString() : reason;
}

std::optional<QByteArray> readHead(const QString &path, qint64 limit, QString *reason)
{
    QFile file(path);
    if (!openForReading(file, reason))
        return std::nullopt;
    QByteArray head = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        setReason(reason, file.errorString());
        return std::nullopt;
    }
    return head;
}

} // namespace RegularFile

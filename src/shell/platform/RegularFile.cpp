/*
 * Opens files by name for reading only when they are regular files, without blocking on a pipe or
 * opening a device. openForReading checks the name with stat, opens it non-blocking, checks the
 * opened descriptor again with fstat, then hands it to the QFile. whyNotReadable and readHead both
 * go through it, and each failure leaves a reason in the system's words when a reason pointer is
 * given.
 */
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

bool isRegular(const struct stat &status, QString *reason)
{
    if (S_ISREG(status.st_mode))
        return true;
    setReason(reason, S_ISDIR(status.st_mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file"));
    return false;
}

} // namespace

bool openForReading(QFile &file, QString *reason)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    // An empty name cannot be opened, so it is reported as a missing file.
    if (path.isEmpty()) {
        setReason(reason, systemReason(ENOENT));
        return false;
    }
    // A device is not even opened: opening some has effects of its own (a tape rewinds).
    struct stat named {};
    if (::stat(path.constData(), &named) != 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    if (!isRegular(named, reason))
        return false;
    // O_NONBLOCK keeps the open itself from waiting for a pipe's writer, should the
    // name be swapped for one in the meantime; fstat then checks what was opened.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setReason(reason, systemReason(errno));
        return false;
    }
    struct stat opened {};
    const bool known = ::fstat(fd, &opened) == 0;
    // A failed fstat keeps its own errno as the reason, and isRegular is then not asked, so
    // nothing overwrites it.
    if (!known)
        setReason(reason, systemReason(errno));
    if (!known || !isRegular(opened, reason)) {
        ::close(fd);
        return false;
    }
    // Reads then wait for data as usual; if the flags cannot be read, the descriptor stays
    // non-blocking.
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
    // Fewer bytes when the file is shorter than the limit; a read error turns the whole result
    // into nothing.
    QByteArray head = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        setReason(reason, file.errorString());
        return std::nullopt;
    }
    return head;
}

} // namespace RegularFile

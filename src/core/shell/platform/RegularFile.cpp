#include "shell/platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

IoOutcome<> checkRegular(const struct stat &status)
{
    if (S_ISREG(status.st_mode))
        return IoOutcome<>::success();
    return S_ISDIR(status.st_mode) ? IoOutcome<>::systemFailure(EISDIR)
                                   : IoOutcome<>::failure(QStringLiteral("Not a regular file"));
}

} // namespace

IoOutcome<> openForReading(QFile &file)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    if (path.isEmpty())
        return IoOutcome<>::systemFailure(ENOENT);
    // A device is not even opened: opening some has effects of its own (a tape rewinds).
    struct stat named = {};
    if (::stat(path.constData(), &named) != 0)
        return IoOutcome<>::systemFailure(errno);
    if (IoOutcome<> regular = checkRegular(named); !regular)
        return regular;
    // O_NONBLOCK keeps the open itself from waiting for a pipe's writer, should the
    // name be swapped for one in the meantime; fstat then checks what was opened.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return IoOutcome<>::systemFailure(errno);
    struct stat opened = {};
    IoOutcome<> regular = ::fstat(fd, &opened) == 0 ? checkRegular(opened)
                                                    : IoOutcome<>::systemFailure(errno);
    if (!regular) {
        ::close(fd);
        return regular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return IoOutcome<>::failure(file.errorString());
    }
    return IoOutcome<>::success();
}

IoOutcome<> checkReadable(const QString &path)
{
    QFile file(path);
    return openForReading(file);
}

} // namespace RegularFile

#include "shell/platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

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

IoOutcome<QByteArray> readWhole(const QString &path, qint64 limit)
{
    QFile file(path);
    if (const IoOutcome<> opened = openForReading(file); !opened)
        return IoOutcome<QByteArray>::failure(opened.reason());
    // The size may have changed since the open: what is read counts, not what fstat said.
    QByteArray contents = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return IoOutcome<QByteArray>::failure(file.errorString());
    if (contents.size() > limit)
        return IoOutcome<QByteArray>::failure(IoOutcomeReason::ofError(EFBIG));
    return IoOutcome<QByteArray>::success(std::move(contents));
}

} // namespace RegularFile

/*
 * Creates awkward inputs for tests: a named pipe, a symbolic link to /dev/zero, and a file whose
 * first line is padded with blanks to 100 MiB, written in 1 MiB pieces.
 */
#include "OddFiles.h"

#include <QFile>

#include <sys/stat.h>

namespace kyvtest {

bool makePipe(const QString &path)
{
    // The pipe is created with owner-only mode 0600; mkfifo returns 0 on success.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool linkToZeroDevice(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

bool writeHugeFirstLine(const QString &path, const QByteArray &head, const QByteArray &rest)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return false;
    const QByteArray blanks(1 << 20, ' ');
    // Example: a 10-byte head leaves 104857590 blanks, written as 99 full pieces and a last piece
    // of 1048566 bytes. A head of 100 MiB or more gets no blanks.
    for (qint64 left = hugeFirstLineSize - head.size(); left > 0; left -= blanks.size()) {
        const qint64 chunk = qMin(left, qint64(blanks.size()));
        if (file.write(blanks.constData(), chunk) != chunk)
            return false;
    }
    return file.write("\n", 1) == 1 && file.write(rest) == rest.size();
}

} // namespace kyvtest

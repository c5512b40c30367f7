#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What outside input may name instead of a small regular file: a named pipe that
// nobody writes to, a link to an endless device, a file with an endless first line.
namespace kyvtest {

bool makePipe(const QString &path);
bool linkToZeroDevice(const QString &path);
// head, then blanks up to 100 MB, a line end and the rest.
bool writeHugeFirstLine(const QString &path, const QByteArray &head, const QByteArray &rest);
constexpr qint64 hugeFirstLineSize = qint64(100) << 20;

} // namespace kyvtest

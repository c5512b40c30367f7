#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kyvtest {

bool writeFile(const QString &path, const QByteArray &bytes);
// The file's bytes; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString &path);
// Every name in the folder, hidden ones included, sorted.
QStringList entries(const QString &folder);
// Bytes of every value in a scattered order, the same for the same seed.
QByteArray sampleBytes(qint64 size, quint32 seed = 1);
// An encrypted file's name field holding exactly the text, "*" up to 100 characters
// (nothing cut).
QByteArray rawField(const QString &text);
QByteArray rawField(const char *text);

} // namespace kyvtest

/*
 * Small file helpers for tests: whole-file writing and reading, folder listings that include
 * hidden entries, repeatable random bytes, and padded name fields.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace kyvtest {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when every byte was written; WriteOnly replaces any earlier content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Returns a marker instead of empty bytes, so a missing file shows in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray sampleBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray rawField(const QString &text)
{
    QString field = text;
    // Counts code points rather than UTF-16 units, so "😀" counts as one character; a text of 100
    // or more is left as it is.
    while (field.toUcs4().size() < 100)
        field += QLatin1Char('*');
    return field.toUtf8();
}

QByteArray rawField(const char *text)
{
    return rawField(QString::fromUtf8(text));
}

} // namespace kyvtest

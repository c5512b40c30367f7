#include "shell/SettingsFile.h"

#include "shell/Exceptions.h"

#include <QFileInfo>
#include <QSaveFile>

namespace SettingsFile {
namespace {

std::function<void()> &beforeReplaceHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

QString elementLine(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name
           + QLatin1Char('>');
}

bool LineReader::open(const QString &path, qint64 limit)
{
    head_.clear();
    next_ = 0;
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!RegularFile::openForReading(file))
        return false;
    head_ = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        throw IOException("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return true;
}

QString LineReader::readLine()
{
    const qsizetype start = next_;
    qsizetype end = start;
    while (end < head_.size() && head_.at(end) != '\n' && head_.at(end) != '\r')
        ++end;
    next_ = end;
    if (next_ < head_.size()) {
        // "\r\n" is one line end.
        const bool crlf = head_.at(next_) == '\r' && next_ + 1 < head_.size() && head_.at(next_ + 1) == '\n';
        next_ += crlf ? 2 : 1;
    }
    return QString::fromUtf8(head_.constData() + start, end - start);
}

void writeLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        throw NilObjectException("no settings file");
    // The save goes where a link points: never over a pipe or a device.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        throw NilObjectException("cannot create " + path.toStdString() + ": not a regular file");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw NilObjectException("cannot create " + path.toStdString() + ": "
                                 + file.errorString().toStdString());
    for (const QString &line : lines) {
        file.write(line.toUtf8());
        file.write("\n", 1);
    }
    if (beforeReplaceHook()) {
        file.flush();
        beforeReplaceHook()();
    }
    if (!file.commit())
        throw IOException("cannot write " + path.toStdString() + ": "
                          + file.errorString().toStdString());
}

void setBeforeReplaceHook(std::function<void()> hook)
{
    beforeReplaceHook() = std::move(hook);
}

} // namespace SettingsFile

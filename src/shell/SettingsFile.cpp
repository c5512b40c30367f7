#include "shell/SettingsFile.h"

#include "shell/Exceptions.h"
#include "shell/platform/OutputFile.h"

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
    // The save goes where a link points, and never over a folder, a pipe or a device.
    OutputFile file(path, OutputFile::IfTargetExists::Replace);
    if (!file.open())
        throw NilObjectException("cannot create " + path.toStdString() + ": "
                                 + file.errorString().toStdString());
    const auto cannotWrite = [&path, &file] {
        return IOException("cannot write " + path.toStdString() + ": "
                           + file.errorString().toStdString());
    };
    for (const QString &line : lines) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (!file.write(bytes.constData(), bytes.size()))
            throw cannotWrite();
    }
    if (beforeReplaceHook())
        beforeReplaceHook()();
    if (!file.commit())
        throw cannotWrite();
}

void setBeforeReplaceHook(std::function<void()> hook)
{
    beforeReplaceHook() = std::move(hook);
}

} // namespace SettingsFile

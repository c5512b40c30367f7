#include "shell/SettingsFile.h"

#include "shell/Exceptions.h"
#include "shell/Logging.h"
#include "shell/platform/OutputFile.h"

#include <QFileInfo>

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

void logUnread(const QString &path, const IoOutcome<> &opened)
{
    if (opened || path.isEmpty())
        return;
    // Not even a dangling link: the file was never written.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return;
    qCWarning(lcKyvDecrypt).noquote() << "Settings file" << path << "not read:" << opened.reason();
}

IoOutcome<> LineReader::open(const QString &path, qint64 limit)
{
    head_.clear();
    limit_ = limit;
    next_ = 0;
    lastLineCut_ = false;
    QFile file(path);
    if (IoOutcome<> opened = RegularFile::openForReading(file); !opened)
        return opened;
    // One byte more than the limit: a line end there still ends a line within it.
    head_ = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw IOException("cannot read " + path.toStdString() + ": "
                          + file.errorString().toStdString());
    return IoOutcome<>::success();
}

QString LineReader::readLine()
{
    const auto isLineEnd = [this](qsizetype at) {
        return head_.at(at) == '\n' || head_.at(at) == '\r';
    };
    // Lines lie within the first limit_ bytes; the byte read past them tells only
    // whether a line that reaches the limit ends there.
    const qsizetype within = std::min(head_.size(), limit_);
    const qsizetype start = next_;
    qsizetype end = std::min(start, within);
    while (end < within && !isLineEnd(end))
        ++end;
    const bool goesOn = head_.size() > limit_;
    lastLineCut_ = goesOn && (start > limit_ || (end == limit_ && !isLineEnd(limit_)));
    if (start > end)
        return QString();
    next_ = end;
    if (next_ < head_.size() && isLineEnd(next_)) {
        // "\r\n" is one line end.
        const bool crlf = head_.at(next_) == '\r' && next_ + 1 < head_.size()
                          && head_.at(next_ + 1) == '\n';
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
    if (const IoOutcome<> opened = file.open(); !opened)
        throw NilObjectException("cannot create " + path.toStdString() + ": "
                                 + opened.reason().toStdString());
    const auto cannotWrite = [&path](const IoOutcome<> &failed) {
        return IOException("cannot write " + path.toStdString() + ": "
                           + failed.reason().toStdString());
    };
    for (const QString &line : lines) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (const IoOutcome<> written = file.write(bytes.constData(), bytes.size()); !written)
            throw cannotWrite(written);
    }
    if (beforeReplaceHook())
        beforeReplaceHook()();
    if (const IoOutcome<> committed = file.commit(); !committed)
        throw cannotWrite(committed);
}

void setBeforeReplaceHook(std::function<void()> hook)
{
    beforeReplaceHook() = std::move(hook);
}

} // namespace SettingsFile

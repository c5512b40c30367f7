#include "shell/SettingsFile.h"

#include "shell/Exceptions.h"

#include <QSaveFile>

namespace SettingsFile {
namespace {

std::function<void()> &beforeReplaceHook()
{
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void raiseReadError(const QFile &file)
{
    throw IOException("cannot read " + file.fileName().toStdString() + ": "
                      + file.errorString().toStdString());
}

} // namespace

QString elementLine(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name
           + QLatin1Char('>');
}

bool LineReader::open(const QString &path)
{
    if (path.isEmpty())
        return false;
    file_.setFileName(path);
    return file_.open(QIODevice::ReadOnly);
}

QString LineReader::readLine()
{
    QByteArray line;
    char c = 0;
    while (file_.getChar(&c)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            char next = 0;
            if (file_.peek(&next, 1) == 1 && next == '\n')
                file_.getChar(&next);
            break;
        }
        line.append(c);
    }
    if (file_.error() != QFileDevice::NoError)
        raiseReadError(file_);
    return QString::fromUtf8(line);
}

void writeLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        throw NilObjectException("no settings file");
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

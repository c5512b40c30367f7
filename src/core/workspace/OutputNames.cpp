#include "workspace/OutputNames.h"

#include "shell/TextRule.h"
#include "shell/platform/HiddenOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace OutputNames {
namespace {

bool holdsControlCharacter(const QString &name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A file of a hidden output's name would be removed by the next output into its folder,
// as one that a killed writer left.
bool isUsableName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !holdsControlCharacter(name) && HiddenOutputs::writerOf(name) == 0;
}

// The encrypted file's own name without its last extension; for a name that is
// all extension (".kyvEnc"), the name without its leading dots.
QString fallbackName(const QString &encryptedFilePath)
{
    QString name = nameOf(encryptedFilePath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString withoutExtension = dot < 0 ? name : name.left(dot);
    if (isUsableName(withoutExtension))
        return withoutExtension;
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return isUsableName(name) ? name : QStringLiteral("Decrypted File");
}

qsizetype byteLength(const QString &text)
{
    return QFile::encodeName(text).size();
}

// Whole characters are dropped from the end until the text fits.
QString cutToBytes(QString text, qsizetype limitBytes)
{
    while (!text.isEmpty() && byteLength(text) > limitBytes) {
        const qsizetype size = text.size();
        const bool pair = size >= 2 && text.at(size - 1).isLowSurrogate()
                          && text.at(size - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    return text;
}

qsizetype firstCharacterLength(const QString &text)
{
    return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

} // namespace

QString encryptedName(const QString &sourceName)
{
    const qsizetype dot = TextRule::inStr(sourceName, QStringLiteral("."));
    const QString stem = dot == 0 ? sourceName : TextRule::left(sourceName, dot - 1);
    return stem + QStringLiteral(".kyvEnc");
}

QString safeFileName(const QString &storedName, const QString &encryptedFilePath)
{
    const QString component = nameOf(storedName);
    return isUsableName(component) ? component : fallbackName(encryptedFilePath);
}

QString pathIn(const QString &folder, const QString &name)
{
    QString base = folder.startsWith(QLatin1Char('/'))
                       ? folder
                       : QDir::currentPath() + QLatin1Char('/') + folder;
    // "a/b/" and "a/b" are one folder.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + name;
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash == 0)
        return QStringLiteral("/");
    const QString folder = slash < 0 ? QString() : path.left(slash);
    return folder.startsWith(QLatin1Char('/')) ? folder : pathIn(QDir::currentPath(), folder);
}

qsizetype nameLimit(const QString &folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(255);
}

QString numberedName(const QString &fileName, int n, qsizetype limitBytes)
{
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'), 1);
    QString stem = dot < 0 ? fileName : fileName.left(dot);
    QString suffix = n <= 1 ? QString()
                            : QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    if (byteLength(suffix + extension) + byteLength(stem.left(firstCharacterLength(stem)))
        <= limitBytes)
        suffix += extension;
    else
        stem = fileName;
    QString kept = cutToBytes(stem, limitBytes - byteLength(suffix));
    // A cut can end on a hidden output's name, which the next output into the folder
    // would remove as a killed writer's; such names are ASCII, so one byte less is one
    // character less and no longer that shape.
    if (HiddenOutputs::writerOf(kept + suffix) != 0)
        kept = cutToBytes(kept, byteLength(kept) - 1);
    return kept + suffix;
}

QString firstFreePath(const QString &folder, const QString &fileName)
{
    const qsizetype limit = nameLimit(folder);
    for (int n = 1;; ++n) {
        const QString path = pathIn(folder, numberedName(fileName, n, limit));
        // A dangling link counts as taken too: writing through it would land elsewhere.
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return path;
    }
}

namespace {

QString suggestedPath(const QString &source, const QString &name)
{
    const QString folder = folderOf(source);
    return pathIn(folder, numberedName(name, 1, nameLimit(folder)));
}

} // namespace

QString suggestedEncryptedPath(const QString &source)
{
    return suggestedPath(source, encryptedName(nameOf(source)));
}

QString suggestedDecryptedPath(const QString &source, const QString &storedName)
{
    return suggestedPath(source, safeFileName(storedName, source));
}

} // namespace OutputNames

/*
 * Turns source names, and names stored in encrypted files, into output file names and picks a free
 * path for them. safeFileName falls back to the encrypted file's own name when the stored one is
 * unusable. firstFreePath tries the name and then numbered variants, with no upper limit. claim
 * creates the chosen path only when nothing is there yet.
 */
#include "workspace/OutputNames.h"

#include "shell/TextRule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OutputNames {
namespace {

bool holdsControlCharacter(const QString &name)
{
    for (const QChar c : name) {
        // Other_Control covers NUL and the other C0 and C1 control codes; any one of them rejects
        // the whole name.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool isUsableName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !holdsControlCharacter(name);
}

// The encrypted file's own name without its last extension; for a name that is
// all extension (".kyvEnc"), the name without its leading dots.
QString fallbackName(const QString &encryptedFilePath)
{
    const QFileInfo info(encryptedFilePath);
    // completeBaseName drops only the last extension: "/in/report.tar.kyvEnc" gives "report.tar",
    // while ".kyvEnc" gives an empty name and falls through to the next step.
    const QString withoutExtension = info.completeBaseName();
    if (isUsableName(withoutExtension))
        return withoutExtension;
    QString name = info.fileName();
    // Stripping leading dots turns ".kyvEnc" into "kyvEnc"; a name made only of dots ends up empty
    // and takes the fixed fallback.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return isUsableName(name) ? name : QStringLiteral("Decrypted File");
}

// fileName itself for n = 1, else "stem (n).ext".
QString numberedName(const QString &fileName, int n)
{
    if (n <= 1)
        return fileName;
    // The search starts at index 1, so a leading dot stays in the stem: "report.tar.gz" with n = 2
    // gives "report (2).tar.gz", and ".profile" gives ".profile (2)".
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'), 1);
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    return stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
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
    // With no '/', lastIndexOf gives -1 and the whole stored name is kept; "a/b/c.txt" keeps
    // "c.txt".
    const QString component = storedName.mid(storedName.lastIndexOf(QLatin1Char('/')) + 1);
    return isUsableName(component) ? component : fallbackName(encryptedFilePath);
}

QString firstFreePath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // The loop ends only when a free name turns up.
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(numberedName(fileName, n));
        // A dangling link counts as taken too: writing through it would land elsewhere.
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return path;
    }
}

bool claim(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace OutputNames

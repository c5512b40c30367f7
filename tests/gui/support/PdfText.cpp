#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace kyvtest {

QString pdfTextWithoutSpaces(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForStarted())
        return QStringLiteral("<pdftotext could not be started: %1>").arg(reader.errorString());
    // A bound for hang detection only.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromUtf8(reader.readAllStandardError()));
    // Ligatures the font drew ("fi" as one glyph) come back as their letters.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    return withoutSpaces(text.normalized(QString::NormalizationForm_KC));
}

QString withoutSpaces(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).remove(space);
}

} // namespace kyvtest

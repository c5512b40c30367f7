#include "shell/CommandLine.h"

#include "shell/platform/RegularFile.h"

namespace CommandLine {

QStringList refusals(const QString &program, const QStringList &documents)
{
    QStringList lines;
    for (const QString &document : documents) {
        const QString reason = RegularFile::whyNotReadable(document);
        if (!reason.isEmpty())
            lines.append(program + QStringLiteral(": ") + document + QStringLiteral(": ") + reason);
    }
    return lines;
}

} // namespace CommandLine

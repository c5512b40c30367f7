#include "shell/CommandLine.h"
#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"

#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    FileTypes::Initialize();
    KyvDecrypt app(argc, argv);
    const QStringList documents = QCoreApplication::arguments().mid(1);
    const QStringList refusals = CommandLine::refusals(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName(), documents);
    for (const QString &line : refusals)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (!refusals.isEmpty())
        return CommandLine::refusedStatus;
    return app.run(documents);
}

// Opens message files of several sizes in the real main window, through the "Open
// Encrypted File" command, and prints for each the time the window is busy (from the
// command until the cipher pane is painted and the event loop is free again) and the
// program's peak resident size. Each size runs in a process of its own, so each peak is
// its own. The largest message the program accepts must stay under 256 MB and answer
// within a second.
//
// kyvmessagebench [--kib N]...   (sizes to show besides the largest accepted and one byte more)

#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"
#include "shell/StartupSteps.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/RegularFile.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double peakTargetMiB = 256.0 * 1000 * 1000 / (1 << 20);
constexpr double busyTargetSeconds = 1.0;
constexpr int refusedCode = 5;
const QByteArray headerLine = "<xHeader>bench</xHeader>\n";
const QByteArray openTag = "<xMessage>";
const QByteArray closeTag = "</xMessage>";

// Answers the open dialog with one file; any box is noted as a failure.
class OneFileDialogs final : public DialogBackend
{
public:
    explicit OneFileDialogs(QString path)
        : path_(std::move(path))
    {
        Dialogs::setBackend(this);
    }
    ~OneFileDialogs() override { Dialogs::setBackend(nullptr); }
    bool showMessage(const Message &message) override
    {
        boxes.append(message.explanation);
        return true;
    }
    QString openFileName(const OpenRequest &) override { return path_; }
    QString saveFileName(const QString &, const QString &) override { return QString(); }
    bool setUpPrinter(QPrinter &) override { return false; }
    QStringList boxes;

private:
    QString path_;
};

class PaintSpy final : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// One measurement, in this process: a message of the given bytes in a file of its own.
int measureOne(int argc, char **argv, qint64 messageBytes)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", QByteArray());
    FileTypes::Initialize();
    KyvDecrypt app(argc, argv);
    Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
    mCodebaseStd::sSetFileNameConstants();

    const QString path = home.filePath(QStringLiteral("message.txt"));
    {
        QFile file(path);
        // No word boundary anywhere: the hardest line to lay out.
        const QByteArray body = headerLine + openTag + QByteArray(messageBytes, 'Q') + closeTag
                                + '\n';
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
            return 2;
    }
    wMain *window = wMain::instance();
    window->show();
    QAction *open = mMenu::instance()->item(QStringLiteral("FileOpen"));
    if (!open)
        return 2;
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();

    OneFileDialogs dialogs(path);
    PaintSpy spy;
    window->edtCipherText->viewport()->installEventFilter(&spy);
    const double before = peakResidentMiB();
    QElapsedTimer timer;
    timer.start();
    open->trigger();
    const double opened = timer.nsecsElapsed() / 1e9;
    const bool loaded = window->edtCipherText->document()->characterCount() == messageBytes + 1;
    // Busy until what the command posted (the repaint above all) is handled and a new
    // message has reached the screen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    while (loaded && !spy.painted)
        QCoreApplication::processEvents();
    const double busy = timer.nsecsElapsed() / 1e9;
    const bool refused = !loaded && !dialogs.boxes.isEmpty();
    std::printf("%10.1f KiB  %s  command %6.2f s  busy %6.2f s  peak %7.1f MiB (%.1f before)\n",
                messageBytes / 1024.0, loaded ? "loaded " : (refused ? "refused" : "EMPTY  "),
                opened, busy, peakResidentMiB(), before);
    std::fflush(stdout);
    if (refused)
        return refusedCode;
    if (!loaded)
        return 3;
    return busy < busyTargetSeconds && peakResidentMiB() < peakTargetMiB ? 0 : 4;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--one") == 0)
        return measureOne(argc, argv, std::strtoll(argv[2], nullptr, 10));

    // The largest message that fits the bound beside the header line and the tags.
    const qint64 largest = RegularFile::messageTextLimit - headerLine.size() - openTag.size()
                           - closeTag.size();
    QList<qint64> sizes;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--kib") == 0)
            sizes.append(std::strtoll(argv[i + 1], nullptr, 10) * 1024);
    }
    if (sizes.isEmpty())
        sizes = {qint64(128) << 10, qint64(256) << 10};
    sizes << largest << largest + 1;
    std::printf(
        "kyvmessagebench: message files in the main window; the largest accepted, %lld bytes, must load with the window busy under %.1f s and a peak under %.0f MiB; one byte more is refused\n",
        static_cast<long long>(largest), busyTargetSeconds, peakTargetMiB);
    std::fflush(stdout);

    bool met = true;
    for (const qint64 bytes : sizes) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        child.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--one"), QString::number(bytes)});
        child.waitForFinished(-1);
        const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        if ((bytes == largest && code != 0) || (bytes == largest + 1 && code != refusedCode))
            met = false;
    }
    std::printf("%s\n", met ? "targets met" : "targets NOT met");
    return met ? 0 : 1;
}

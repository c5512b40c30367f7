/*
 * Checks how the program ends on SIGTERM, SIGINT or SIGHUP while it is busy decrypting a large
 * file over an existing one, writing a batch of two dropped files to the desktop, or showing a
 * real warning box. Each case installs TerminationSignals and starts the activity from the event
 * loop. A timer checked on every pass of the loop sends the signal to the process once the
 * activity is under way, seen as hidden .kyv output or an active modal box. The case then requires
 * the signal's exit status, no box, no output left behind and the existing file untouched.
 */
#include "CaseInChild.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "Workspace.h"

#include "shell/MessageBoxes.h"
#include "shell/StartupSteps.h"
#include "shell/TextCipherCore.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Folders.h"
#include "shell/platform/OutputFile.h"
#include "shell/platform/TerminationSignals.h"
#include "workspace/EncryptedFileCodec.h"
#include "workspace/Pictures.h"
#include "workspace/wMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <csignal>
#include <functional>

#include <unistd.h>

using kyvtest::dialogs;
using kyvtest::entries;
using kyvtest::readFile;
using kyvtest::writeFile;

namespace {

const QString secret = QStringLiteral("signal-s3cret");
// Six clear chunks make the work last long enough for the timer to see its hidden output.
constexpr qint64 largeSize = 6 * EncryptedFileCodec::clearChunkSize;

bool holdsHiddenOutput(const QString &folder)
{
    // True when the folder holds an entry whose name starts with .kyv, the hidden name of output
    // still being written.
    return !entries(folder).filter(QRegularExpression(QStringLiteral("^\\.kyv"))).isEmpty();
}

} // namespace

// The program as a logout, Ctrl+C or a kill meets it: each case runs in a child
// process of its own, since a signal ends that process's event loop for good.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        // The file names come first, because saving the general settings needs them.
        mCodebaseStd::sSetFileNameConstants();
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
    }

    // The output in progress is discarded as on a cancel, nothing is reported, and the
    // event loop ends with the status by which shells tell the signal, boxes included.
    void signalEndsTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("situation");
        // Three signals times three situations gives nine rows.
        const std::pair<int, const char *> termination[] = {{SIGTERM, "SIGTERM"},
                                                            {SIGINT, "SIGINT"},
                                                            {SIGHUP, "SIGHUP"}};
        for (const auto &[number, name] : termination) {
            for (const char *situation : {"decryption", "batch", "box"})
                QTest::addRow("%s during a %s", name, situation)
                    << number << QString::fromLatin1(situation);
        }
    }

    void signalEndsTheProgram()
    {
        KYV_CONTINUE_IN_CHILD(60000);
        QFETCH(int, signal);
        QFETCH(QString, situation);
        // Installed before any work starts, so the signal is caught from the first event on.
        TerminationSignals::install();
        // The file systems that need a hidden name are where a signal could leave one.
        const OutputFile::NamedTemporaryOnly namedOnly;
        wMain *window = kyvtest::freshMainWindow();
        QVERIFY(window);
        window->edtSecret->setText(secret);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const QString desktop = Folders::desktop();
        // The desktop must start empty, so any entry there at the end was left by this case.
        QVERIFY(entries(desktop).isEmpty());

        std::function<void()> start;
        std::function<bool()> ready;
        if (situation == QStringLiteral("decryption")) {
            const QString source = dir.filePath(QStringLiteral("letter.kyvEnc"));
            QVERIFY(
                writeFile(source,
                          TextCipherCore::encrypt(kyvtest::sampleBytes(largeSize, 3), secret).text
                              + EncryptedFileCodec::nameField(QStringLiteral("letter.txt"))));
            // An existing file at the save target; after the signal it must still hold exactly
            // these bytes.
            QVERIFY(writeFile(out + QStringLiteral("/letter.txt"), "existing"));
            // The scripted dialogs answer the next open and save requests with these paths.
            dialogs().nextOpenFiles = {source};
            dialogs().nextSaveFiles = {out + QStringLiteral("/letter.txt")};
            start = [] { kyvtest::trigger(QStringLiteral("EncryptionDecryptaBinaryFile")); };
            ready = [out] { return holdsHiddenOutput(out); };
        } else if (situation == QStringLiteral("batch")) {
            QMimeData files;
            QList<QUrl> urls;
            for (const QString &name : {QStringLiteral("a.bin"), QStringLiteral("b.bin")}) {
                QVERIFY(writeFile(dir.filePath(name), kyvtest::sampleBytes(largeSize, 4)));
                urls.append(QUrl::fromLocalFile(dir.filePath(name)));
            }
            files.setUrls(urls);
            window->lstDrop_DropObject(&files, Qt::CopyAction);
            QCOMPARE(window->lstDrop->count(), 2);
            start = [window] { window->BevelButton1->click(); };
            ready = [desktop] { return holdsHiddenOutput(desktop); };
        } else {
            // A real box, with its own event loop.
            Dialogs::setBackend(nullptr);
            start = [] {
                mCodebaseStd::sDisplayWarningMessage(QStringLiteral("Open while the signal comes"));
            };
            ready = [] { return QApplication::activeModalWidget() != nullptr; };
        }

        bool sent = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            // sent limits the signal to a single one, even though the timer keeps firing.
            if (!sent && ready()) {
                sent = true;
                ::kill(::getpid(), signal);
            }
        });
        // An interval of 0 fires on each pass of the event loop, so the signal follows soon after
        // the work is seen.
        watch.start(0);
        QTimer::singleShot(0, qApp, start);
        // Only keeps a program that runs on from hanging the test.
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(1); });
        const int status = QCoreApplication::exec();
        watch.stop();

        QVERIFY(sent);
        // Shells tell a signal by 128 plus its number: SIGHUP 1 gives 129, SIGINT 2 gives 130 and
        // SIGTERM 15 gives 143.
        QCOMPARE(status, 128 + signal);
        QVERIFY(TerminationSignals::received());
        QCOMPARE(dialogs().explanations(), QStringList());
        // Only the existing letter.txt remains after the decryption, and nothing at all after the
        // others.
        QCOMPARE(entries(out), situation == QStringLiteral("decryption")
                                   ? QStringList{QStringLiteral("letter.txt")}
                                   : QStringList());
        if (situation == QStringLiteral("decryption"))
            QCOMPARE(readFile(out + QStringLiteral("/letter.txt")), QByteArray("existing"));
        QCOMPARE(entries(desktop), QStringList());
    }
};

KYV_TEST_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"

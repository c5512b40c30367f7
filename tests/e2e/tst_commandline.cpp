/*
 * End-to-end test that starts the built kyvdecrypt with documents it cannot open. It checks for
 * exit status 2, one exact line on standard error, and an unchanged configuration folder; when
 * another instance is already running, that instance must still be running afterwards. launch()
 * runs one instance under a time limit and collects its status and errors. running_ is started on
 * the first row of the hand-over test and lives until cleanupTestCase.
 */
#include "OddFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A refused launch ends at once; one that opens its prompt instead never ends alone.
constexpr int launchLimitMs = 20000;
const QString program = QStringLiteral(KYV_BUILD_DIR "/kyvdecrypt");

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

// The built program shares this test's fresh home; the system's reasons in English.
void prepare(QProcess &process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
}

// ended is false when the time limit passed and the process was killed. status stays -1 then, and
// also after a crash, since the exit code is read only on a normal exit.
struct Launch
{
    bool ended = false;
    int status = -1;
    QString errors;
};

Launch launch(const QStringList &arguments)
{
    QProcess process;
    prepare(process);
    process.start(program, arguments);
    Launch result;
    result.ended = process.waitForFinished(launchLimitMs);
    if (!result.ended) {
        // The wait without a limit lets the killed process end before its standard error is read.
        process.kill();
        process.waitForFinished(-1);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.status = process.exitCode();
    }
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace

// A launch named a file it cannot read: it says so on standard error and ends with
// status 2, before any window and before handing anything to a running program.
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    // Holds this run's fixtures: a folder, a plain file and a pipe.
    QTemporaryDir dir_;
    // The long-lived instance that second launches would hand their documents over to.
    QProcess running_;

    // The running program answers on its socket once it takes hand-overs.
    static bool takesHandOvers()
    {
        QLocalSocket probe;
        // The socket path is XDG_RUNTIME_DIR plus "kyvdecrypt-", the user id and ".socket"; a
        // connection within a second counts as taking hand-overs.
        probe.connectToServer(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + QStringLiteral("/kyvdecrypt-")
                              + QString::number(::getuid()) + QStringLiteral(".socket"));
        return probe.waitForConnected(1000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("folder"))));
        // A regular file, so that a path below it fails with "Not a directory".
        QVERIFY(kyvtest::writeFile(dir_.filePath(QStringLiteral("plain.kyvEnc")), "not a folder"));
        QVERIFY(kyvtest::makePipe(dir_.filePath(QStringLiteral("pipe.kyvEnc"))));
    }

    void cleanupTestCase()
    {
        if (running_.state() != QProcess::NotRunning) {
            running_.kill();
            running_.waitForFinished(-1);
        }
    }

    void unreadableDocumentIsRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("missing.kyvEnc"))
                                 << QStringLiteral("No such file or directory");
        QTest::newRow("a folder") << dir_.filePath(QStringLiteral("folder")) << QStringLiteral("Is a directory");
        QTest::newRow("a pipe") << dir_.filePath(QStringLiteral("pipe.kyvEnc")) << QStringLiteral("Not a regular file");
        QTest::newRow("a device") << QStringLiteral("/dev/null") << QStringLiteral("Not a regular file");
        // The path runs through a regular file, not a folder.
        QTest::newRow("below a file") << dir_.filePath(QStringLiteral("plain.kyvEnc/x.kyvEnc"))
                                      << QStringLiteral("Not a directory");
        // A relative path: the expected message repeats it exactly as given, not made absolute.
        QTest::newRow("relative and missing") << QStringLiteral("no such.kyvEnc")
                                              << QStringLiteral("No such file or directory");
    }

    void unreadableDocumentIsRefused()
    {
        QFETCH(QString, document);
        QFETCH(QString, reason);
        // Snapshot taken before the launch, for comparison once it ends.
        const QStringList configBefore = kyvtest::entries(configFolder());

        const Launch refused = launch({document});
        QVERIFY2(refused.ended, "the launch did not end");
        // A crash leaves status at -1, so it fails here too.
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.errors, QStringLiteral("kyvdecrypt: ") + document + QStringLiteral(": ") + reason
                                     + QLatin1Char('\n'));
        // The start-up never ran: a first run would have written the settings.
        QCOMPARE(kyvtest::entries(configFolder()), configBefore);

        // One unreadable document among good ones refuses the whole launch.
        const QString good = dir_.filePath(QStringLiteral("good.kyvEnc"));
        // The good document is rewritten for every row and named first, ahead of the unreadable
        // one.
        QVERIFY(kyvtest::writeFile(good, "cipher"));
        const Launch mixed = launch({good, document});
        QVERIFY2(mixed.ended, "the launch did not end");
        QCOMPARE(mixed.status, 2);
        // Exactly one line: the readable document earns no message and the unreadable one earns
        // one.
        QCOMPARE(mixed.errors.count(QLatin1Char('\n')), 1);
        QCOMPARE(kyvtest::entries(configFolder()), configBefore);
    }

    // Same rows as the single-launch test.
    void secondLaunchRefusesBeforeHandingOver_data() { unreadableDocumentIsRefused_data(); }

    void secondLaunchRefusesBeforeHandingOver()
    {
        QFETCH(QString, document);
        QFETCH(QString, reason);
        // Only the first row starts the instance; later rows reuse it.
        if (running_.state() == QProcess::NotRunning) {
            // A quiet start: no update check over the network, no speech.
            QVERIFY(QDir().mkpath(configFolder()));
            QVERIFY(kyvtest::writeFile(configFolder() + QStringLiteral("/KyvDecrypt_2_GeneralSettings.ini"),
                                       "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n"));
            prepare(running_);
            running_.start(program, {});
            QVERIFY(running_.waitForStarted(launchLimitMs));
            // qWaitFor polls the probe, and each probe itself waits up to a second.
            QVERIFY2(QTest::qWaitFor(takesHandOvers, launchLimitMs),
                     "the running program does not take hand-overs");
        }

        const Launch refused = launch({document});
        QVERIFY2(refused.ended, "the launch did not end");
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.errors, QStringLiteral("kyvdecrypt: ") + document + QStringLiteral(": ") + reason
                                     + QLatin1Char('\n'));
        // The refused launch left the running instance untouched.
        QCOMPARE(running_.state(), QProcess::Running);
    }
};

KYV_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

#include "BuiltProgram.h"
#include "ManagedWindows.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int limitMs = 30000;
const QString promptTitle = QStringLiteral("KyvDecrypt: Decrypt");
const QString mainTitle = QStringLiteral("KyvDecrypt");

bool giveTo(const QString &path, const kyvtest::OtherUser &user)
{
    return ::chown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
}

} // namespace

// Launches settle on one running program of the user's own: two started together leave
// one, and a document goes only between programs of one user, through a socket in a
// folder that only that user may use.
class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    // Each round starts a plain launch and one with a document at the same moment, in
    // turn first: one program remains, and it shows the document's prompt alone.
    void simultaneousLaunchesLeaveOneProgram()
    {
        kyvtest::ProgramHome home;
        QVERIFY(home.isValid());
        const QString document = home.filePath(QStringLiteral("document.kyvEnc"));
        QVERIFY(kyvtest::writeFile(document, "any"));
        for (int round = 0; round < 20; ++round) {
            kyvtest::BuiltProgram plain;
            kyvtest::BuiltProgram opening;
            kyvtest::BuiltProgram *launches[] = {&plain, &opening};
            if (round % 2)
                std::swap(launches[0], launches[1]);
            for (kyvtest::BuiltProgram *launch : launches) {
                launch->process().setProcessEnvironment(home.environment());
                launch->process().start(QStringLiteral(KYV_BUILD_DIR "/kyvdecrypt"),
                                        launch == &plain ? QStringList() : QStringList{document});
            }
            QVERIFY(plain.process().waitForStarted(limitMs)
                    && opening.process().waitForStarted(limitMs));

            kyvtest::BuiltProgram *remaining = nullptr;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             const bool plainEnded = !plain.isRunning();
                             const bool openingEnded = !opening.isRunning();
                             if (plainEnded != openingEnded)
                                 remaining = plainEnded ? &opening : &plain;
                             return plainEnded != openingEnded || (plainEnded && openingEnded);
                         },
                         limitMs),
                     qPrintable(QStringLiteral("round %1: both programs still run").arg(round)));
            QVERIFY2(remaining,
                     qPrintable(QStringLiteral("round %1: no program remains").arg(round)));
            kyvtest::BuiltProgram &ended = remaining == &plain ? opening : plain;
            QCOMPARE(ended.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(ended.process().exitCode(), 0);
            QVERIFY2(remaining->waitForShownTitles({promptTitle}, limitMs),
                     qPrintable(
                         QStringLiteral("round %1: the prompt is not the one window on screen")
                             .arg(round)));
            remaining->kill();
        }
    }

    void runtimeFolderIsTakenOnlyWhenPrivate_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("runtime open to others, own fallback made") << "open"
                                                                   << "none" << true;
        QTest::newRow("runtime of another user, own fallback made") << "other"
                                                                    << "none" << true;
        QTest::newRow("no runtime, fallback open to others") << "unset"
                                                             << "open" << false;
        QTest::newRow("no runtime, fallback of another user") << "unset"
                                                              << "other" << false;
    }

    // A folder others may use is never taken: the program falls back to one of its own
    // in the temporary folder, and runs without hand-over rather than use a shared one.
    void runtimeFolderIsTakenOnlyWhenPrivate()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(bool, handedOver);
        const std::optional<kyvtest::OtherUser> other = kyvtest::otherUser();
        QVERIFY2(other, "no second user: the test runs as root to make folders of another user");
        kyvtest::ProgramHome home;
        QVERIFY(home.isValid());
        const QString temporary = home.filePath(QStringLiteral("tmp"));
        const QString ownFallback = temporary + QStringLiteral("/kyvdecrypt-")
                                    + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(temporary));
        QProcessEnvironment environment = home.environment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        const auto spoil = [&](const QString &how, const QString &folder) {
            if (how == QStringLiteral("unset"))
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            if (how == QStringLiteral("open") || how == QStringLiteral("other"))
                QVERIFY(QDir().mkpath(folder)
                        && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
            if (how == QStringLiteral("open"))
                QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            if (how == QStringLiteral("other"))
                QVERIFY(giveTo(folder, *other));
        };
        spoil(runtime, home.runtime());
        spoil(fallback, ownFallback);
        const QStringList runtimeBefore = kyvtest::entries(home.runtime());
        const QStringList fallbackBefore = kyvtest::entries(ownFallback);

        kyvtest::BuiltProgram program;
        QVERIFY(program.start(environment, {}));
        QVERIFY2(program.waitForShownTitles({mainTitle}, limitMs),
                 "the main window did not appear");
        const QString document = home.filePath(QStringLiteral("document.kyvEnc"));
        QVERIFY(kyvtest::writeFile(document, "any"));
        kyvtest::BuiltProgram launch;
        QVERIFY(launch.start(environment, {document}));
        if (handedOver) {
            QVERIFY2(launch.endsCleanly(limitMs), "the launch did not hand its document over");
            QVERIFY(program.waitForShownTitles({promptTitle}, limitMs));
            const QString fault = kyvtest::privateFolderFault(ownFallback);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        } else {
            QVERIFY2(!launch.waitForWindow(promptTitle, limitMs).isEmpty(),
                     "the launch did not open its document");
            QVERIFY(program.waitForShownTitles({mainTitle}, limitMs));
            QCOMPARE(kyvtest::entries(ownFallback), fallbackBefore);
        }
        QCOMPARE(kyvtest::entries(home.runtime()), runtimeBefore);
    }

    // A launch hands over only to a program of its own user, and a running program
    // takes documents only from its own user. The program runs as another user; this
    // test, as root, plays the stranger who got at the socket.
    void handOverStaysWithinOneUser()
    {
        const std::optional<kyvtest::OtherUser> other = kyvtest::otherUser();
        QVERIFY2(other, "no second user: the test runs as root to start programs as another user");
        kyvtest::ProgramHome home(other);
        QVERIFY(home.isValid());
        const QString document = home.filePath(QStringLiteral("document.kyvEnc"));
        QVERIFY(kyvtest::writeFile(document, "any") && giveTo(document, *other));

        // A stranger listens on the name: the launch tells it nothing and opens the
        // document itself.
        QLocalServer stranger;
        stranger.setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(stranger.listen(home.socketName()));
        kyvtest::BuiltProgram launch;
        QVERIFY(launch.start(home.environment(), {document}, other));
        QVERIFY2(!launch.waitForWindow(promptTitle, limitMs).isEmpty(),
                 "the launch did not open its document");
        // Its log says once why later launches will not find it.
        QCOMPARE(launch.errors().count(QStringLiteral(
                     "Not taking documents from later launches: Another program listens on ")),
                 1);
        QVERIFY(stranger.hasPendingConnections());
        QByteArray told;
        while (QLocalSocket *connection = stranger.nextPendingConnection()) {
            connection->waitForReadyRead(100);
            told += connection->readAll();
        }
        QCOMPARE(told, QByteArray());
        stranger.close();
        launch.kill();
        QLocalServer::removeServer(home.socketName());

        // The stranger writes to the running program: it takes nothing and answers nothing.
        kyvtest::BuiltProgram program;
        QVERIFY(program.start(home.environment(), {}, other));
        QVERIFY2(program.waitForShownTitles({mainTitle}, limitMs),
                 "the main window did not appear");
        QLocalSocket intruder;
        intruder.connectToServer(home.socketName());
        QVERIFY(intruder.waitForConnected(limitMs));
        intruder.write(QFile::encodeName(document) + QByteArray(2, '\0'));
        QTRY_COMPARE_WITH_TIMEOUT(intruder.state(), QLocalSocket::UnconnectedState, limitMs);
        QCOMPARE(intruder.readAll(), QByteArray());
        // A launch of the program's own user is still taken.
        kyvtest::BuiltProgram own;
        QVERIFY(own.start(home.environment(), {document}, other));
        QVERIFY2(own.endsCleanly(limitMs), "the launch of the program's own user was not taken");
        QVERIFY(program.waitForShownTitles({promptTitle}, limitMs));
    }

    void minimisedWindowComesBack_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<bool>("launchWithDocument");
        QTest::newRow("main window, plain launch") << false << false;
        QTest::newRow("prompt, plain launch") << true << false;
        QTest::newRow("prompt, another document") << true << true;
    }

    // A later launch brings the running program's window back to the front, from the task
    // bar too (the window manager runs: it minimises).
    void minimisedWindowComesBack()
    {
        QFETCH(bool, withDocument);
        QFETCH(bool, launchWithDocument);
        kyvtest::ProgramHome home;
        QVERIFY(home.isValid());
        const QString document = home.filePath(QStringLiteral("document.kyvEnc"));
        const QString other = home.filePath(QStringLiteral("other.kyvEnc"));
        QVERIFY(kyvtest::writeFile(document, "any") && kyvtest::writeFile(other, "any"));
        const QString title = withDocument ? promptTitle : mainTitle;
        kyvtest::BuiltProgram program;
        QVERIFY(program.start(home.environment(),
                              withDocument ? QStringList{document} : QStringList()));
        const QString window = program.waitForWindow(title, limitMs);
        QVERIFY2(!window.isEmpty(), "the program's window did not appear");
        QVERIFY(QTest::qWaitFor([&] { return kyvtest::shownNormally(window); }, limitMs));
        QVERIFY(kyvtest::askToMinimise(window));
        QVERIFY2(QTest::qWaitFor([&] { return kyvtest::minimised(window); }, limitMs),
                 "the window manager did not minimise the window");

        kyvtest::BuiltProgram launch;
        QVERIFY(launch.start(home.environment(),
                             launchWithDocument ? QStringList{other} : QStringList()));
        QVERIFY2(launch.endsCleanly(limitMs), "the launch was not taken");
        QVERIFY2(QTest::qWaitFor([&] { return kyvtest::shownNormally(window); }, limitMs),
                 "the window stays minimised");
        QVERIFY(program.waitForShownTitles({title}, limitMs));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return kyvtest::xdotool({QStringLiteral("getactivewindow")}) == window;
                     },
                     limitMs),
                 "the window is not the active one");
    }

    void signalWhileHandingOver_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    // A launch that a signal reaches while it hands its document over ends by that signal,
    // as in every other state, though the document went over. The test plays the running
    // program, so that it answers only once the signal came.
    void signalWhileHandingOver()
    {
        QFETCH(int, signal);
        kyvtest::ProgramHome home;
        QVERIFY(home.isValid());
        const QString document = home.filePath(QStringLiteral("document.kyvEnc"));
        QVERIFY(kyvtest::writeFile(document, "any"));
        QLocalServer running;
        QVERIFY(running.listen(home.socketName()));

        kyvtest::BuiltProgram launch;
        QVERIFY(launch.start(home.environment(), {document}));
        QVERIFY(running.waitForNewConnection(limitMs));
        QLocalSocket *connection = running.nextPendingConnection();
        QByteArray told;
        while (!told.endsWith(QByteArray(2, '\0')) && connection->waitForReadyRead(limitMs))
            told += connection->readAll();
        QCOMPARE(told, QFile::encodeName(document) + QByteArray(2, '\0'));

        QCOMPARE(::kill(pid_t(launch.process().processId()), signal), 0);
        connection->write("\x06", 1);
        QVERIFY(connection->waitForBytesWritten(limitMs));
        const QString fault = kyvtest::notEndedBy(launch.process(), signal, limitMs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

KYV_TEST_MAIN(TestHandOver)
#include "tst_handover.moc"

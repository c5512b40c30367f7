/*
 * Exercises DocumentChannel over real local sockets. A "running" channel listens and reports paths
 * through documentReceived, or reports a message naming nothing through launchedAgain. A later
 * launch is simulated by handOver on a worker thread from std::async, because handOver waits for
 * an answer that only this thread's event loop can serve. Raw QLocalSocket clients probe the size,
 * time and connection limits, and a socket file bound with plain POSIX calls stands in for a
 * killed program. EnvironmentWhileAlive swaps XDG_RUNTIME_DIR and TMPDIR so defaultName's folder
 * choice can be checked. The last test runs the whole application and hands it a document from
 * outside.
 */
#include "BuiltProgram.h"
#include "LogRecorder.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "shell/platform/DocumentChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test gives its own suffix, so tests never share a socket name under the runtime location.
QString channelName(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
}

QString makeFile(const QString &path)
{
    // Opening for writing creates an empty file. The path is returned so calls can sit inside path
    // lists.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// A socket file with nobody behind it, as a program that was killed leaves it.
bool leaveStaleSocket(const QString &path)
{
    // Plain POSIX calls are used because bind creates the socket file, and closing without
    // unlinking leaves it behind with nobody listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // No terminator is copied; the zero-initialised address supplies the NUL after the path, as
    // long as the path is shorter than sun_path.
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    // Success needs both a bind and the socket file existing afterwards.
    return bound && QFile::exists(path);
}

// Another launch of the program: it waits for the answer, so it runs beside this
// thread's event loop, which serves the running side.
std::future<bool> launchHandingOver(const QString &name, const QStringList &paths)
{
    // The lambda captures copies of the name and paths, so the worker thread never touches the
    // caller's strings.
    return std::async(std::launch::async,
                      [name, paths] { return DocumentChannel(name).handOver(paths).ok(); });
}

bool isReady(const std::future<bool> &future)
{
    // A zero wait only polls. Callers loop on it through QTest::qWaitFor or QTRY, which keep this
    // thread's event loop serving the listening side; blocking on the future would wait on a loop
    // that cannot run.
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Sets an environment variable, or removes it when the value is empty, while it lives.
class EnvironmentWhileAlive
{
public:
    // The old state is recorded before anything changes, so the destructor can restore it. An
    // empty value means "unset", so a variable can never be set to empty this way.
    EnvironmentWhileAlive(const char *name, const QByteArray &value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , saved_(qgetenv(name))
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    // On scope exit, including the early return of a failed QVERIFY, the old value comes back, or
    // the variable is removed if it had none.
    ~EnvironmentWhileAlive() { had_ ? qputenv(name_, saved_) : qunsetenv(name_); }

private:
    // Only the pointer is kept, so name must outlive the object; the callers pass string literals.
    const char *name_;
    bool had_;
    QByteArray saved_;
};

using Clients = std::vector<std::unique_ptr<QLocalSocket>>;

// Clients that connect and send nothing.
Clients connectClients(const QString &name, int count)
{
    Clients clients;
    for (int i = 0; i < count; ++i) {
        // QLocalSocket is a QObject and cannot be copied, so the vector holds owning pointers.
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(name);
        // A helper that returns a value cannot use QVERIFY, so a client that fails to connect
        // within 2000 ms ends the run.
        if (!clients.back()->waitForConnected(2000))
            qFatal("client %d could not connect", i);
    }
    return clients;
}

QList<int> stillConnected(const Clients &clients)
{
    QList<int> connected;
    // Indices are returned so expected lists such as {6, 7, 8, 9} name exactly which clients
    // survive.
    for (int i = 0; i < int(clients.size()); ++i) {
        if (clients[i]->state() == QLocalSocket::ConnectedState)
            connected.append(i);
    }
    return connected;
}

// A real hand-over of one new file, taken by the running side.
bool handsOver(const QString &name, const QString &file, const QSignalSpy &received)
{
    // The spy's count is taken first, so earlier signals do not matter; success means exactly one
    // more signal, and it names this file.
    const qsizetype before = received.size();
    std::future<bool> handed = launchHandingOver(name, {makeFile(file)});
    // The short circuit means get() is only called once the future is ready, so it never blocks
    // the event loop.
    if (!QTest::qWaitFor([&] { return isReady(handed); }) || !handed.get())
        return false;
    return QTest::qWaitFor([&] { return received.size() == before + 1; })
           && received.last().at(0).toString() == file;
}

} // namespace

class TestDocumentChannel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void defaultNameIsInAPrivateFolder_data()
    {
        // runtime and fallback say how to prepare the XDG_RUNTIME_DIR folder and the
        // tmp/kyvdecrypt-<euid> folder. chosen names which folder defaultName must pick, and an
        // empty value means no name at all.
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("private runtime") << "private"
                                         << "open"
                                         << "runtime";
        // The rows set the rule. The runtime folder wins only when it is an absolute, real, 0700
        // folder of this user; otherwise the fallback is used, even when absent. An existing
        // fallback that is open, foreign, a link or a socket leaves no name.
        QTest::newRow("runtime open to others") << "open"
                                                << "absent"
                                                << "fallback";
        QTest::newRow("runtime open to the group") << "group"
                                                   << "absent"
                                                   << "fallback";
        QTest::newRow("runtime of another user") << "other"
                                                 << "absent"
                                                 << "fallback";
        QTest::newRow("runtime a link") << "link"
                                        << "absent"
                                        << "fallback";
        QTest::newRow("runtime relative") << "relative"
                                          << "absent"
                                          << "fallback";
        QTest::newRow("no runtime") << "unset"
                                    << "absent"
                                    << "fallback";
        QTest::newRow("no runtime, private fallback there") << "unset"
                                                            << "private"
                                                            << "fallback";
        QTest::newRow("fallback open to others") << "unset"
                                                 << "open"
                                                 << "";
        QTest::newRow("fallback of another user") << "unset"
                                                  << "other"
                                                  << "";
        QTest::newRow("fallback a link") << "unset"
                                         << "link"
                                         << "";
        QTest::newRow("fallback a socket") << "unset"
                                           << "socket"
                                           << "";
    }

    // Never a folder that others may use: the runtime folder when it is private, else one
    // made in the temporary folder with no rights for others, else none.
    void defaultNameIsInAPrivateFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(QString, chosen);
        // Each row works under its own base, so folders made for one row never affect the next.
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString runtimeFolder = base.filePath(QStringLiteral("runtime"));
        const QString temporary = base.filePath(QStringLiteral("tmp"));
        // For a user whose effective uid is 1000, for example, this is <base>/tmp/kyvdecrypt-1000.
        const QString fallbackFolder = temporary + QStringLiteral("/kyvdecrypt-")
                                       + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(temporary));
        // "absent", "unset" and "relative" create nothing. "link" and "socket" put a symbolic link
        // or a stale socket where the folder would be. Every other mode makes a real 0700 folder,
        // which the chmod and chown steps below then loosen.
        const auto make = [&](const QString &how, const QString &folder) {
            const QByteArray path = QFile::encodeName(folder);
            if (how == QStringLiteral("link")) {
                // The link points at a private 0700 folder, so being a link is the only thing
                // wrong with it.
                const QByteArray target = QFile::encodeName(
                    base.filePath(QStringLiteral("private")));
                QVERIFY(::mkdir(target.constData(), 0700) == 0
                        && ::symlink(target.constData(), path.constData()) == 0);
            } else if (how == QStringLiteral("socket")) {
                QVERIFY(leaveStaleSocket(folder));
            } else if (how != QStringLiteral("absent") && how != QStringLiteral("unset")
                       && how != QStringLiteral("relative")) {
                QVERIFY(::mkdir(path.constData(), 0700) == 0);
            }
            if (how == QStringLiteral("open"))
                QVERIFY(::chmod(path.constData(), 0777) == 0);
            if (how == QStringLiteral("group"))
                QVERIFY(::chmod(path.constData(), 0750) == 0);
            // Making a folder owned by another user needs root, so without a second user the row
            // fails with that reason.
            if (how == QStringLiteral("other")) {
                const std::optional<kyvtest::OtherUser> other = kyvtest::otherUser();
                QVERIFY2(other,
                         "no second user: the test runs as root to make a folder of another user");
                QVERIFY(::chown(path.constData(), other->uid, other->gid) == 0);
            }
        };
        make(runtime, runtimeFolder);
        make(fallback, fallbackFolder);
        // "relative" sets the variable to the bare word "runtime", a relative path. "unset" passes
        // an empty value, which removes the variable.
        const QByteArray runtimeValue = runtime == QStringLiteral("unset") ? QByteArray()
                                        : runtime == QStringLiteral("relative")
                                            ? QByteArray("runtime")
                                            : QFile::encodeName(runtimeFolder);
        // Both variables are set only after the folders exist, and both are restored when the test
        // ends.
        const EnvironmentWhileAlive runtimeVariable("XDG_RUNTIME_DIR", runtimeValue);
        const EnvironmentWhileAlive temporaryVariable("TMPDIR", QFile::encodeName(temporary));

        const QString name = DocumentChannel::defaultName();
        const QString socket = QStringLiteral("/kyvdecrypt-") + QString::number(::geteuid())
                               + QStringLiteral(".socket");
        if (chosen == QStringLiteral("runtime")) {
            QCOMPARE(name, runtimeFolder + socket);
        } else if (chosen == QStringLiteral("fallback")) {
            QCOMPARE(name, fallbackFolder + socket);
            // An empty fault text means the folder passes kyvtest's private-folder checks;
            // otherwise the text is printed.
            const QString fault = kyvtest::privateFolderFault(fallbackFolder);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        } else {
            QCOMPARE(name, QString());
            // Nobody then takes hand-overs, and no launch waits for one.
            DocumentChannel channel(name);
            // With an empty name, settle reports Role::Alone.
            QCOMPARE(channel.settle({}), DocumentChannel::Role::Alone);
        }
    }

    void nobodyListening()
    {
        const DocumentChannel sender(channelName(QStringLiteral("none")));
        // With nobody behind the name, the hand-over gives up within the 1000 passed here and
        // reports failure.
        QVERIFY(!sender.handOver({makeFile(dir_.filePath(QStringLiteral("a.kyvEnc")))}, 1000));
    }

    // Relative paths are made absolute by the launch that was handed them.
    void secondLaunchHandsItsFilesOver()
    {
        DocumentChannel running(channelName(QStringLiteral("handover")));
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);

        // The accented name with a space checks that paths with such characters arrive unchanged.
        const QString first = makeFile(dir_.filePath(QStringLiteral("Résumé 1.kyvEnc")));
        const QString second = makeFile(dir_.filePath(QStringLiteral("second.kyvEnc")));
        const QString savedCurrent = QDir::currentPath();
        // The current folder is changed before the launch, so "second.kyvEnc" resolves to the file
        // in dir_. It is restored only once the future is ready, because the worker thread reads
        // it.
        QDir::setCurrent(dir_.path());
        std::future<bool> handed = launchHandingOver(channelName(QStringLiteral("handover")),
                                                     {first, QStringLiteral("second.kyvEnc")});
        QTRY_VERIFY(isReady(handed));
        QDir::setCurrent(savedCurrent);
        QVERIFY(handed.get());

        // Signals arrive in the order the paths were handed over.
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).toString(), first);
        QCOMPARE(received.at(1).at(0).toString(), second);
    }

    // Whatever an absolute path names is for the decryption to find out, without waiting
    // on it here; a relative one never came from a launch. A message naming nothing is a
    // plain launch.
    void absolutePathsPassAsTheyAre()
    {
        DocumentChannel running(channelName(QStringLiteral("filter")));
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);
        QSignalSpy plain(&running, &DocumentChannel::launchedAgain);
        QVERIFY(kyvtest::makePipe(dir_.filePath(QStringLiteral("pipe"))));
        const QStringList passing = {dir_.filePath(QStringLiteral("missing")), dir_.path(),
                                     dir_.filePath(QStringLiteral("pipe")),
                                     QStringLiteral("/dev/null")};

        QLocalSocket raw;
        raw.connectToServer(channelName(QStringLiteral("filter")));
        QVERIFY(raw.waitForConnected(2000));
        // Paths are separated by NUL bytes, and an extra NUL ends the message. The relative first
        // entry is not reported, while the four absolute ones are, although they name a missing
        // file, a folder, a pipe and /dev/null.
        QByteArray message = "relative.kyvEnc" + QByteArray(1, '\0');
        for (const QString &path : passing)
            message += QFile::encodeName(path) + '\0';
        raw.write(message + '\0');
        // Bytes coming back mean the running side answered the message.
        QTRY_VERIFY(raw.bytesAvailable() > 0);
        QTRY_COMPARE(received.size(), passing.size());
        for (qsizetype i = 0; i < passing.size(); ++i)
            QCOMPARE(received.at(i).at(0).toString(), passing.at(i));
        QCOMPARE(plain.size(), 0);

        // An empty list is the plain launch, reported through launchedAgain and not
        // documentReceived.
        std::future<bool> handed = launchHandingOver(channelName(QStringLiteral("filter")), {});
        QTRY_VERIFY(isReady(handed));
        QVERIFY(handed.get());
        QTRY_COMPARE(plain.size(), 1);
        QCOMPARE(received.size(), passing.size());
    }

    void oversizedMessageIsDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<bool>("taken");
        const QByteArray path = QFile::encodeName(
            makeFile(dir_.filePath(QStringLiteral("big.kyvEnc"))));
        const QByteArray message = path + '\0' + '\0';
        QTest::newRow("2 MiB, default bound")
            << path + '\0' + QByteArray(2 << 20, 'x') + QByteArray(2, '\0')
            << DocumentChannel::Limits().messageBytes << false;
        // A bound equal to the message size takes it; one byte less drops it.
        QTest::newRow("at the bound") << message << message.size() << true;
        QTest::newRow("a byte over the bound") << message << message.size() - 1 << false;
        // 2048 bytes with no NUL at all are dropped once they pass 1024, without waiting for an
        // end.
        QTest::newRow("no end yet, over the bound")
            << QByteArray(2048, 'x') << qsizetype(1024) << false;
    }

    // Dropped as soon as it passes the bound, long before the time limit.
    void oversizedMessageIsDropped()
    {
        QFETCH(QByteArray, message);
        QFETCH(qsizetype, bound);
        QFETCH(bool, taken);
        DocumentChannel running(channelName(QStringLiteral("oversized")));
        // The fields are the byte bound, the time limit and the connection cap, in the order the
        // other tests use them. The large time limit rules out a timeout as the cause of a drop.
        running.setLimits({bound, 600000, 8});
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);
        QLocalSocket raw;
        raw.connectToServer(channelName(QStringLiteral("oversized")));
        QVERIFY(raw.waitForConnected(2000));
        raw.write(message);
        if (taken) {
            QTRY_COMPARE(received.size(), 1);
            QTRY_VERIFY(raw.bytesAvailable() > 0);
        } else {
            // A dropped client is disconnected with no answer and no document reported.
            QTRY_COMPARE(raw.state(), QLocalSocket::UnconnectedState);
            QCOMPARE(raw.bytesAvailable(), 0);
            QVERIFY(received.isEmpty());
        }
    }

    // Connections that send nothing, or never end their message, are dropped after
    // the time limit; hand-overs go on meanwhile.
    void idleClientsAreDropped()
    {
        const QString name = channelName(QStringLiteral("idle"));
        DocumentChannel running(name);
        // The short time limit drops the idle clients, and a cap of 8 leaves room for them and the
        // hand-overs.
        running.setLimits({64 * 1024, 300, 8});
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);
        Clients idle = connectClients(name, 3);
        // Client 1 sends a path without the closing NUL, an unfinished message, which is dropped
        // unreported, so exactly two documents arrive.
        idle[1]->write(QFile::encodeName(makeFile(dir_.filePath(QStringLiteral("part.kyvEnc"))))
                       + '\0');
        QVERIFY(handsOver(name, dir_.filePath(QStringLiteral("during.kyvEnc")), received));
        QTRY_COMPARE(stillConnected(idle), QList<int>());
        QVERIFY(handsOver(name, dir_.filePath(QStringLiteral("after.kyvEnc")), received));
        QCOMPARE(received.size(), 2);
    }

    // Past the cap, each new connection drops the oldest one; hand-overs go on.
    void openConnectionsAreCapped()
    {
        const QString name = channelName(QStringLiteral("capped"));
        DocumentChannel running(name);
        running.setLimits({64 * 1024, 600000, 4});
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);
        Clients idle = connectClients(name, 10);
        // With a cap of 4, connections 4 to 9 each drop the oldest, leaving 6 to 9. The first
        // hand-over's connection drops 6, and once it closes the second fits under the cap, so 7,
        // 8 and 9 remain.
        QTRY_COMPARE(stillConnected(idle), (QList<int>{6, 7, 8, 9}));
        QVERIFY(handsOver(name, dir_.filePath(QStringLiteral("first.kyvEnc")), received));
        QVERIFY(handsOver(name, dir_.filePath(QStringLiteral("second.kyvEnc")), received));
        QTRY_COMPARE(stillConnected(idle), (QList<int>{7, 8, 9}));
    }

    // A second program does not take the name from the one that runs.
    void runningProgramKeepsTheName()
    {
        DocumentChannel first(channelName(QStringLiteral("kept")));
        QVERIFY(first.listen());
        DocumentChannel second(channelName(QStringLiteral("kept")));
        // While the first channel listens, a second listen on the same name fails, and hand-overs
        // still reach the first.
        QVERIFY(!second.listen());
        QSignalSpy received(&first, &DocumentChannel::documentReceived);
        std::future<bool> handed =
            launchHandingOver(channelName(QStringLiteral("kept")),
                              {makeFile(dir_.filePath(QStringLiteral("kept.kyvEnc")))});
        QTRY_VERIFY(isReady(handed));
        QVERIFY(handed.get());
        QTRY_COMPARE(received.size(), 1);
    }

    void staleNameOfAKilledProgram()
    {
        const QString name = channelName(QStringLiteral("stale"));
        QVERIFY(leaveStaleSocket(name));
        DocumentChannel running(name);
        // Listening succeeds over a socket file that nobody is behind.
        QVERIFY(running.listen());
        QSignalSpy received(&running, &DocumentChannel::documentReceived);
        std::future<bool> handed =
            launchHandingOver(name, {makeFile(dir_.filePath(QStringLiteral("after.kyvEnc")))});
        QTRY_VERIFY(isReady(handed));
        QVERIFY(handed.get());
        QTRY_COMPARE(received.size(), 1);
    }

    // A launch that can neither hand over nor listen runs alone, and says why in the log,
    // once; a name nobody uses yet is no failure.
    void launchLeftAloneSaysWhy_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("logged");
        // A free name lets settle listen and log nothing. A missing folder leaves the launch Alone
        // with any reason logged. A server that never answers leaves it Alone with "Another
        // program listens on".
        QTest::newRow("free name") << QString() << QString();
        QTest::newRow("folder gone") << QStringLiteral("folder gone") << QStringLiteral(".+");
        QTest::newRow("program that takes nothing")
            << QStringLiteral("program that takes nothing")
            << QStringLiteral("Another program listens on .+");
    }

    void launchLeftAloneSaysWhy()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, logged);
        QString name = channelName(QStringLiteral("alone"));
        // This server accepts connections but never reads or answers them.
        QLocalServer silent;
        if (obstacle == QLatin1String("folder gone"))
            name = dir_.filePath(QStringLiteral("gone/alone"));
        else if (!obstacle.isEmpty())
            QVERIFY(silent.listen(name));
        DocumentChannel launch(name);
        // The recorder starts after the channel is built, so it holds only what settle logs.
        kyvtest::LogRecorder log;
        // The hand-over to the silent program waits for its answer that never comes.
        QCOMPARE(launch.settle({}), logged.isEmpty() ? DocumentChannel::Role::Listening
                                                     : DocumentChannel::Role::Alone);
        if (logged.isEmpty()) {
            QCOMPARE(log.messages(), QStringList());
            return;
        }
        QCOMPARE(log.messages().size(), 1);
        // The anchors require the whole single line to be this prefix followed by the expected
        // reason.
        const QRegularExpression line(QStringLiteral("^Not taking documents from later launches: ")
                                      + logged + QLatin1Char('$'));
        QVERIFY2(log.messages().first().contains(line), qPrintable(log.messages().first()));
    }

    // The running program opens a document that a later launch hands over, from its
    // event loop.
    void runningProgramOpensTheDocument()
    {
        // Started as a user starts it, with no update check.
        const QString settings = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
                                 + QStringLiteral("/KyvDecrypt_2_GeneralSettings.ini");
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        // Both switches are stored as FALSE, so the application starts with no update check and no
        // speech.
        QVERIFY(kyvtest::writeFile(
            settings,
            "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n"));
        const QString file = makeFile(dir_.filePath(QStringLiteral("opened.kyvEnc")));
        bool handedOver = false;
        bool opened = false;
        // The zero timer fires only once App()->run's loop is running. The waits inside spin
        // nested loops, so the running program serves the hand-over meanwhile.
        QTimer::singleShot(0, App(), [&] {
            std::future<bool> handed = launchHandingOver(DocumentChannel::defaultName(), {file});
            handedOver = QTest::qWaitFor([&] { return isReady(handed); }) && handed.get();
            opened = QTest::qWaitFor([&] { return App()->pOpenedFile == file; });
            // Ends the loop only: quitting would close the windows first.
            QCoreApplication::exit(0);
        });
        // If the lambda never finishes, this timer ends the loop with 1 after 20000, so the
        // comparison below fails instead of hanging.
        QTimer hang;
        hang.setSingleShot(true);
        connect(&hang, &QTimer::timeout, App(), [] { QCoreApplication::exit(1); });
        hang.start(20000);

        // run gets an empty argument list, so the only document it opens is the one handed over.
        QCOMPARE(App()->run({}), 0);
        QVERIFY(handedOver);
        QVERIFY(opened);
    }
};

KYV_TEST_MAIN(TestDocumentChannel)
#include "tst_documentchannel.moc"

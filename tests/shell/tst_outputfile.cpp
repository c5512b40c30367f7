#include "CoreTestMain.h"
#include "TestFiles.h"

#include "shell/platform/HiddenOutputs.h"
#include "shell/platform/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using kyvtest::entries;
using kyvtest::readFile;
using kyvtest::writeFile;

namespace {

// What a child process wrote to the pipe before it closed it, within ten seconds.
QByteArray readUntilClosed(int fd)
{
    QByteArray got;
    pollfd waiting{fd, POLLIN, 0};
    char buffer[256];
    while (::poll(&waiting, 1, 10000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    ::close(fd);
    return got;
}

// Hidden names as a writer that has ended made them: its process id runs no more.
QStringList namesOfAnEndedWriter(int count)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        for (int i = 0; i < count; ++i) {
            const QByteArray line = QFile::encodeName(HiddenOutputs::newName()) + '\n';
            if (::write(pipe[1], line.constData(), size_t(line.size())) != line.size())
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    const QByteArray lines = readUntilClosed(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0)
        return {};
    QStringList names;
    for (const QByteArray &line : lines.split('\n')) {
        if (!line.isEmpty())
            names.append(QFile::decodeName(line));
    }
    return names;
}

// A writer in a child process with an output open under a hidden name in the folder,
// as on a file system without unnamed files, that waits to be killed; -1 when it
// could not start.
pid_t startWriter(const QString &folder)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::alarm(60); // never outlives a failed test for long
        const OutputFile::NamedTemporaryOnly namedOnly;
        OutputFile output(folder + QStringLiteral("/letter.txt"),
                          OutputFile::IfTargetExists::Replace);
        const char ready = output.open() && output.write("clear text", 10) ? '1' : '0';
        if (::write(pipe[1], &ready, 1) != 1)
            ::_exit(1);
        ::close(pipe[1]);
        for (;;)
            ::pause();
    }
    ::close(pipe[1]);
    if (child > 0 && readUntilClosed(pipe[0]) == "1")
        return child;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return -1;
}

bool kill(pid_t child)
{
    int status = 0;
    return ::kill(child, SIGKILL) == 0 && ::waitpid(child, &status, 0) == child
           && WIFSIGNALED(status);
}

// Writes a small output into the folder the way given; true when it was put in place.
bool writeInto(const QString &folder, bool namedTemporary)
{
    const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
    OutputFile output(folder + QStringLiteral("/later.txt"), OutputFile::IfTargetExists::Replace);
    return output.open() && output.write("later", 5) && output.commit();
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void hiddenNamesHaveTheirShape()
    {
        const QString name = HiddenOutputs::newName();
        QCOMPARE(name.size(), HiddenOutputs::nameLength);
        QCOMPARE(HiddenOutputs::writerOf(name), qint64(::getpid()));
        QVERIFY(HiddenOutputs::newName() != name || HiddenOutputs::newName() != name);
        const QStringList others = {QStringLiteral(".kyvEnc"),
                                    QStringLiteral(".kyvy1ex"),
                                    QStringLiteral(".kyvd1j7"),
                                    name.toUpper(),
                                    name.mid(1),
                                    name + QLatin1Char('0'),
                                    QLatin1Char('x') + name.mid(1)};
        for (const QString &other : others)
            QVERIFY2(HiddenOutputs::writerOf(other) == 0, qPrintable(other));
    }

    // A hidden output whose writer was killed is removed by the next output into that
    // folder; one whose writer still runs stays, and so does every look-alike.
    void hiddenOutputOfAKilledWriterGoes_data()
    {
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("later output unnamed") << false;
        QTest::newRow("later output named") << true;
    }

    void hiddenOutputOfAKilledWriterGoes()
    {
        QFETCH(bool, namedTemporary);
        const QString folder = dir_.filePath(QStringLiteral("desk"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QStringList ended = namesOfAnEndedWriter(5);
        QCOMPARE(ended.size(), 5);
        QVERIFY(HiddenOutputs::writerOf(ended[0]) > 0);
        const auto at = [&folder](const QString &name) -> QString {
            return folder + QLatin1Char('/') + name;
        };

        // Names a user or another program may have: none is a hidden output of a
        // writer that is gone.
        QString badCheck = ended[0];
        badCheck.back() = badCheck.back() == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
        for (const QString &name : {QStringLiteral(".kyvEnc"), QStringLiteral(".kyvy1ex"), badCheck,
                                    HiddenOutputs::newName(), QStringLiteral("link target")})
            QVERIFY(writeFile(at(name), "a user's own"));
        QVERIFY(QFile::link(at(QStringLiteral("link target")), at(ended[1])));
        QVERIFY(QDir().mkpath(at(ended[2]) + QStringLiteral("/inside")));
        // Held by a writer whose process id means nothing here (another machine's).
        QVERIFY(writeFile(at(ended[3]), "in use elsewhere"));
        QFile held(at(ended[3]));
        QVERIFY(held.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        // Left by a writer that is gone: nobody holds it.
        QVERIFY(writeFile(at(ended[4]), "stale"));
        const QStringList lookAlikes = entries(folder);

        // The writer's own output already cleared the stale one away.
        const pid_t writer = startWriter(folder);
        QVERIFY2(writer > 0, "the writer did not start");
        QStringList kept = lookAlikes;
        kept.removeOne(ended[4]);
        const QStringList withWriter = entries(folder);
        QStringList writersNames;
        for (const QString &name : withWriter) {
            if (!kept.contains(name))
                writersNames.append(name);
        }
        QCOMPARE(writersNames.size(), 1);
        QCOMPARE(HiddenOutputs::writerOf(writersNames[0]), qint64(writer));

        // While its writer runs, the hidden output stays.
        QVERIFY(writeInto(folder, namedTemporary));
        QStringList expected = withWriter + QStringList{QStringLiteral("later.txt")};
        expected.sort();
        QCOMPARE(entries(folder), expected);

        QVERIFY(kill(writer));
        QVERIFY(writeInto(folder, namedTemporary));
        expected = kept + QStringList{QStringLiteral("later.txt")};
        expected.sort();
        QCOMPARE(entries(folder), expected);
        for (const QString &name :
             {QStringLiteral(".kyvEnc"), QStringLiteral(".kyvy1ex"), badCheck})
            QCOMPARE(readFile(at(name)), QByteArray("a user's own"));
        QCOMPARE(readFile(at(ended[3])), QByteArray("in use elsewhere"));
        QCOMPARE(entries(at(ended[2])), QStringList{QStringLiteral("inside")});
        QCOMPARE(readFile(at(ended[1])), QByteArray("a user's own"));
    }
};

KYV_CORE_TEST_MAIN(TestOutputFile)
#include "tst_outputfile.moc"

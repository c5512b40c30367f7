#include "CoreTestMain.h"
#include "TestFiles.h"

#include "shell/platform/HiddenOutputs.h"
#include "shell/platform/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

using kyvtest::entries;
using kyvtest::readFile;
using kyvtest::writeFile;

namespace {

// The file systems an output meets: with unnamed files, without them (a hidden name),
// without hard links too (FAT, exFAT), and without a rename that refuses to replace too.
enum class Way { Unnamed, HiddenName, NoHardLinks, NoHardLinksNorRename };

} // namespace

Q_DECLARE_METATYPE(Way)

namespace {

const char *nameOf(Way way)
{
    switch (way) {
    case Way::Unnamed:
        return "unnamed";
    case Way::HiddenName:
        return "hidden name";
    case Way::NoHardLinks:
        return "no hard links";
    case Way::NoHardLinksNorRename:
        return "no hard links nor rename";
    }
    return "";
}

// Plays the file system of the way given while it lives.
class PlayedFileSystem
{
public:
    explicit PlayedFileSystem(Way way)
        : named_(way != Way::Unnamed)
    {
        if (way == Way::NoHardLinks || way == Way::NoHardLinksNorRename)
            noLinks_.emplace(way == Way::NoHardLinks);
    }

private:
    OutputFile::NamedTemporaryOnly named_;
    std::optional<OutputFile::WithoutHardLinks> noLinks_;
};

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

enum class Commit {
    Killed,   // at the stop asked for
    Finished, // the commit and the child ended before that stop
    Failed,   // the child did not get to the commit, failed it or stopped otherwise
};

// Writes the output in a child process, then traces its commit one system call at a time
// and kills it at the given stop (0 before the first call, then at each call's entry and
// exit in turn), as a kill or a power cut may come at any of them.
Commit commitKilledAt(const QString &target, OutputFile::IfTargetExists ifExists, Way way,
                      const QByteArray &content, int stop)
{
    const pid_t child = ::fork();
    if (child < 0)
        return Commit::Failed;
    if (child == 0) {
        ::alarm(60); // never outlives a failed test for long
        const PlayedFileSystem fileSystem(way);
        OutputFile output(target, ifExists);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || !output.open()
            || !output.write(content.constData(), content.size()))
            ::_exit(2);
        // The tracer takes over here.
        ::raise(SIGSTOP);
        ::_exit(output.commit() ? 0 : 3);
    }
    int status = 0;
    const auto end = [child, &status](Commit how) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return how;
    };
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status) || WSTOPSIG(status) != SIGSTOP
        || ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)
               != 0)
        return end(Commit::Failed);
    for (int at = 0; at < stop; ++at) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0
            || ::waitpid(child, &status, 0) != child)
            return end(Commit::Failed);
        if (WIFEXITED(status))
            return WEXITSTATUS(status) == 0 ? Commit::Finished : Commit::Failed;
        // Anything but a system call stop is not the commit's own way.
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80))
            return end(Commit::Failed);
    }
    return end(Commit::Killed);
}

// Writes a small output into the folder the way given; true when it was put in place.
bool writeInto(const QString &folder, Way way)
{
    const PlayedFileSystem fileSystem(way);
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
        const Way way = namedTemporary ? Way::HiddenName : Way::Unnamed;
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
        QVERIFY(writeInto(folder, way));
        QStringList expected = withWriter + QStringList{QStringLiteral("later.txt")};
        expected.sort();
        QCOMPARE(entries(folder), expected);

        QVERIFY(kill(writer));
        QVERIFY(writeInto(folder, way));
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

    // A writer killed at any step of putting its output in place leaves the target as it
    // was or the whole output there, never an empty or partial file under the target's
    // name; and the next output into the folder leaves nothing else behind.
    void killedWhileNamingLeavesNoPart_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("replacing");
        for (const Way way : {Way::HiddenName, Way::Unnamed, Way::NoHardLinks}) {
            QTest::addRow("new name, %s", nameOf(way)) << way << false;
            QTest::addRow("replacing, %s", nameOf(way)) << way << true;
        }
    }

    void killedWhileNamingLeavesNoPart()
    {
        QFETCH(Way, way);
        QFETCH(bool, replacing);
        const QByteArray content = kyvtest::sampleBytes(70000, 5);
        const QByteArray old = "the file there before";
        const auto ifExists = replacing ? OutputFile::IfTargetExists::Replace
                                        : OutputFile::IfTargetExists::Fail;
        int killed = 0;
        for (int stop = 0;; ++stop) {
            QVERIFY2(stop < 1000, "the commit did not end");
            const QString folder = dir_.filePath(QStringLiteral("naming"));
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder));
            const QString target = folder + QStringLiteral("/letter.txt");
            if (replacing)
                QVERIFY(writeFile(target, old));
            const Commit commit = commitKilledAt(target, ifExists, way, content, stop);
            QVERIFY2(commit != Commit::Failed, "the traced writer failed");
            const QByteArray left = QFile::exists(target) ? readFile(target) : QByteArray();
            const QByteArray where = "killed at stop " + QByteArray::number(stop) + ": "
                                     + QByteArray::number(left.size()) + " bytes under the name";
            if (commit == Commit::Finished) {
                QCOMPARE(left, content);
                break;
            }
            ++killed;
            if (replacing)
                QVERIFY2(left == old || left == content, where.constData());
            else
                QVERIFY2(!QFile::exists(target) || left == content, where.constData());
            QVERIFY(writeInto(folder, way));
            QStringList expected = {QStringLiteral("later.txt")};
            if (QFile::exists(target))
                expected.append(QStringLiteral("letter.txt"));
            QCOMPARE(entries(folder), expected);
        }
        // The output is named in a few system calls; killing before each shows every step.
        QVERIFY(killed > 4);
    }

    // A name taken by another writer between open() and commit() stays as it is: an
    // output that must not replace a file takes the next free path its caller gives, and
    // fails only when there is none.
    void takenNameGoesToTheNextFree_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("nextPaths");
        for (const Way way :
             {Way::Unnamed, Way::HiddenName, Way::NoHardLinks, Way::NoHardLinksNorRename}) {
            QTest::addRow("%s", nameOf(way)) << way << true;
            QTest::addRow("%s, no next path", nameOf(way)) << way << false;
        }
    }

    void takenNameGoesToTheNextFree()
    {
        QFETCH(Way, way);
        QFETCH(bool, nextPaths);
        const PlayedFileSystem fileSystem(way);
        const QString folder = dir_.filePath(QStringLiteral("taken"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const auto at = [&folder](const QString &name) -> QString {
            return folder + QLatin1Char('/') + name;
        };
        const QStringList names = {QStringLiteral("letter.txt"), QStringLiteral("letter (2).txt"),
                                   QStringLiteral("letter (3).txt")};
        int asked = 0;
        OutputFile::NextFreePath next;
        if (nextPaths)
            next = [&] { return at(names.value(++asked)); };
        const QByteArray content = kyvtest::sampleBytes(70000, 6);
        std::optional<OutputFile> output;
        output.emplace(at(names[0]), OutputFile::IfTargetExists::Fail, next);
        QVERIFY(output->open());
        QVERIFY(output->write(content.constData(), content.size()));
        // Two writers meanwhile: the first name and the second.
        QVERIFY(writeFile(at(names[0]), "first writer's"));
        QVERIFY(writeFile(at(names[1]), "second writer's"));
        const IoOutcome<> committed = output->commit();
        const QString path = output->path();
        // Discards the output when it failed.
        output.reset();
        QCOMPARE(readFile(at(names[0])), QByteArray("first writer's"));
        QCOMPARE(readFile(at(names[1])), QByteArray("second writer's"));
        if (nextPaths) {
            QVERIFY2(committed, qPrintable(committed.reason()));
            QCOMPARE(path, at(names[2]));
            QCOMPARE(readFile(at(names[2])), content);
            QCOMPARE(entries(folder), (QStringList{names[1], names[2], names[0]}));
        } else {
            QCOMPARE(committed.reason(), IoOutcomeReason::ofError(EEXIST));
            QCOMPARE(entries(folder), (QStringList{names[1], names[0]}));
        }
    }
};

KYV_CORE_TEST_MAIN(TestOutputFile)
#include "tst_outputfile.moc"

#include "BuiltProgram.h"
#include "ManagedWindows.h"
#include "ShapeWatch.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "shell/platform/HiddenOutputs.h"
#include "workspace/EncryptedFileCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <optional>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace {

const QString secret = QStringLiteral("e2e-Secret");
const QString promptTitle = QStringLiteral("KyvDecrypt: Decrypt");
constexpr int startLimitMs = 30000;
constexpr int stepLimitMs = 10000;

} // namespace

// The built program, opened with a file as the desktop opens it, driven through the
// X server like a person at the keyboard.
class TestDocumentMode : public QObject
{
    Q_OBJECT

private:
    // A fresh account: no desktop folder yet.
    kyvtest::ProgramHome home_;

    QString file(const QString &name) const
    {
        return home_.filePath(QStringLiteral("files/") + name);
    }

    // What the program writes stays in the test's log.
    bool startWith(kyvtest::BuiltProgram &program, const QString &document) const
    {
        program.process().setProcessChannelMode(QProcess::ForwardedChannels);
        return program.start(home_.environment(), {document});
    }

    QString encryptedDocument(const QByteArray &content, const QString &name,
                              const QString &documentName = QStringLiteral("document.kyvEnc")) const
    {
        const QString source = file(name);
        const QString document = file(documentName);
        if (!kyvtest::writeFile(source, content))
            return QString();
        const auto outcome =
            EncryptedFileCodec::encryptFile(source, document, secret,
                                            EncryptedFileCodec::IfTargetExists::Replace);
        QFile::remove(source);
        return outcome.result == EncryptedFileCodec::Result::Done ? document : QString();
    }

    // Waits until the program's output is open, still unnamed, on the desktop.
    bool writingOnTheDesktop(kyvtest::BuiltProgram &program) const
    {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(program.process().processId()));
        const QByteArray unnamedOutput = QFile::encodeName(home_.desktop()) + "/#";
        return QTest::qWaitFor(
            [&] {
                for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System)) {
                    char target[4096];
                    const ssize_t n =
                        ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(), target,
                                   sizeof target);
                    if (n > 0 && QByteArray(target, int(n)).startsWith(unnamedOutput))
                        return true;
                }
                return false;
            },
            startLimitMs);
    }

    // A document long enough to be caught at work.
    QString largeDocument(const QString &name, const QString &documentName) const
    {
        return encryptedDocument(QByteArray(qsizetype(256) << 20, 'k'), name, documentName);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is not installed: the program cannot be driven through the X server");
        QVERIFY(home_.isValid());
        QVERIFY(QDir().mkpath(home_.filePath(QStringLiteral("files"))));
    }

    void init() { QDir(home_.desktop()).removeRecursively(); }

    // Stored names are outside input: one Qt would read as a resource path, and one at
    // the file system's 255-byte limit, land on the desktop as they are.
    void secretTypedThenContinue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("report.pdf");
        QTest::newRow("leading colon") << QStringLiteral(":notes.txt");
        QTest::newRow("252 bytes") << QString(84, QChar(0x5BC6));
    }

    void secretTypedThenContinue()
    {
        QFETCH(QString, name);
        const QByteArray content = kyvtest::sampleBytes(300000, 7);
        const QString document = encryptedDocument(content, name);
        QVERIFY(!document.isEmpty());
        // Nothing may be written outside the desktop, the working folder included.
        const QString working = home_.filePath(QStringLiteral("working"));
        QVERIFY(QDir().mkpath(working));
        kyvtest::BuiltProgram program;
        program.process().setWorkingDirectory(working);
        QVERIFY(startWith(program, document));

        const QString prompt = program.waitForWindow(promptTitle, startLimitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));

        // The file is in place before the box that names it comes up.
        const QString output = home_.desktop() + QLatin1Char('/') + name;
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(output).size() > 0; }, startLimitMs));
        QCOMPARE(kyvtest::readFile(output), content);

        // Return on the box that names the file ends the program.
        QVERIFY2(kyvtest::dismissBoxesUntilEnded(program, prompt, startLimitMs),
                 "the program did not end after the box");
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        QCOMPARE(kyvtest::entries(home_.desktop()), QStringList{name});
        QCOMPARE(kyvtest::entries(working), QStringList());
    }

    // A stored name of the shape of the program's own hidden output, with a writer's
    // process id that runs nowhere, would be removed by the next output into the desktop
    // as a killed run's leftover: the file takes the document's own name instead, and
    // stays when the next document is decrypted there.
    void storedNameOfAHiddenOutputStays()
    {
        // Its writer's id lies past the largest process id Linux gives.
        const QString crafted = QStringLiteral(".kyvzzzzzzza");
        QVERIFY(HiddenOutputs::writerOf(crafted) > 0);
        const QByteArray first = kyvtest::sampleBytes(300000, 8);
        const QByteArray second = kyvtest::sampleBytes(1000, 9);
        for (const auto &[content, name] :
             {std::pair(first, crafted), std::pair(second, QStringLiteral("second.txt"))}) {
            const QString document = encryptedDocument(content, name);
            QVERIFY(!document.isEmpty());
            kyvtest::BuiltProgram program;
            QVERIFY(startWith(program, document));
            const QString prompt = program.waitForWindow(promptTitle, startLimitMs);
            QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
            QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
            QVERIFY2(kyvtest::dismissBoxesUntilEnded(program, prompt, startLimitMs),
                     "the program did not end after the box");
            QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.process().exitCode(), 0);
        }
        QCOMPARE(kyvtest::entries(home_.desktop()),
                 (QStringList{QStringLiteral("document"), QStringLiteral("second.txt")}));
        QCOMPARE(kyvtest::readFile(home_.desktop() + QStringLiteral("/document")), first);
        QCOMPARE(kyvtest::readFile(home_.desktop() + QStringLiteral("/second.txt")), second);
    }

    // Cancel flips the prompt upward for a second on the screen, then the program ends.
    // The close box the window manager draws on the prompt anyway does the same. Pressed
    // while the document is decrypted (the prompt answers meanwhile), it stops the
    // decryption, and nothing of the output stays on the desktop.
    void cancelEndsTheProgramWritingNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("duringTheWork");
        QTest::newRow("Cancel") << false << false;
        QTest::newRow("window manager's close box") << true << false;
        QTest::newRow("Cancel during the decryption") << false << true;
        QTest::newRow("close box during the decryption") << true << true;
    }

    void cancelEndsTheProgramWritingNothing()
    {
        QFETCH(bool, closeBox);
        QFETCH(bool, duringTheWork);
        const QString document =
            duringTheWork ? largeDocument(QStringLiteral("big.bin"), QStringLiteral("big.kyvEnc"))
                          : encryptedDocument("never decrypted", QStringLiteral("kept.txt"));
        QVERIFY(!document.isEmpty());
        kyvtest::BuiltProgram program;
        QVERIFY(startWith(program, document));
        const QString prompt = program.waitForWindow(promptTitle, startLimitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        if (duringTheWork) {
            QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
            QVERIFY2(writingOnTheDesktop(program), "the decryption was not seen at work");
        } else {
            QVERIFY(program.keys(prompt, {QStringLiteral("type"), secret}));
        }
        bool isNumber = false;
        kyvtest::ShapeWatch watch(prompt.toUInt(&isNumber));
        QVERIFY(isNumber);
        QVERIFY2(watch.isWatching(), "the prompt's shape cannot be watched");
        if (closeBox) {
            QVERIFY(kyvtest::askToClose(prompt));
        } else {
            // From the field past the default button to Cancel, which the space bar presses.
            QVERIFY(program.keys(prompt, {QStringLiteral("key"), QStringLiteral("Tab"),
                                          QStringLiteral("Tab"), QStringLiteral("space")}));
        }
        QVERIFY2(program.endsCleanly(startLimitMs), "the program did not end after Cancel");
        QCOMPARE(kyvtest::entries(home_.desktop()), QStringList());

        const int height = 184;
        const kyvtest::ShapeWatch::Fold fold = kyvtest::ShapeWatch::fold(watch.stop(), false,
                                                                         height);
        QVERIFY2(kyvtest::ShapeWatch::playedForOneSecond(fold),
                 qPrintable(kyvtest::ShapeWatch::describe(fold, height)));
    }

    // A later launch that hands a document over while another is decrypted was told its
    // document was taken: after the first one's box the prompt asks for it, and the
    // program ends once both are on the desktop.
    void documentHandedOverDuringTheWork()
    {
        const QString first = largeDocument(QStringLiteral("big.bin"),
                                            QStringLiteral("big.kyvEnc"));
        const QString second = encryptedDocument("second", QStringLiteral("second.txt"),
                                                 QStringLiteral("second.kyvEnc"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        kyvtest::BuiltProgram program;
        QVERIFY(startWith(program, first));
        const QString prompt = program.waitForWindow(promptTitle, startLimitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
        QVERIFY2(writingOnTheDesktop(program), "the decryption was not seen at work");
        kyvtest::BuiltProgram later;
        QVERIFY(later.start(home_.environment(), {second}));
        QVERIFY2(later.endsCleanly(startLimitMs), "the running program did not take the launch");

        // Return on the first box; the prompt comes back for the second document.
        QString box;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QString &window : program.shownWindows()) {
                             if (window != prompt)
                                 box = window;
                         }
                         return !box.isEmpty();
                     },
                     startLimitMs),
                 "the first document's box did not appear");
        QVERIFY(program.keys(box, {QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY2(program.waitForShownTitles({promptTitle}, startLimitMs),
                 "the prompt did not ask for the document handed over");
        QCOMPARE(program.shownWindows(), QStringList{prompt});
        QVERIFY(program.isRunning());
        QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
        QVERIFY2(kyvtest::dismissBoxesUntilEnded(program, prompt, startLimitMs),
                 "the program did not end after the second box");
        QCOMPARE(program.process().exitCode(), 0);
        QCOMPARE(kyvtest::entries(home_.desktop()),
                 (QStringList{QStringLiteral("big.bin"), QStringLiteral("second.txt")}));
        QCOMPARE(kyvtest::readFile(home_.desktop() + QStringLiteral("/second.txt")),
                 QByteArray("second"));
    }

    // A logout, Ctrl+C or a kill ends the program whatever is on screen, by that signal,
    // as a shell or a session manager asks; a decryption under way leaves nothing on the
    // desktop.
    void signalEndsTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("situation");
        QTest::newRow("SIGTERM, prompt") << int(SIGTERM) << QStringLiteral("prompt");
        QTest::newRow("SIGHUP, prompt") << int(SIGHUP) << QStringLiteral("prompt");
        QTest::newRow("SIGTERM, box") << int(SIGTERM) << QStringLiteral("box");
        QTest::newRow("SIGTERM, decryption") << int(SIGTERM) << QStringLiteral("decryption");
        QTest::newRow("SIGINT, decryption") << int(SIGINT) << QStringLiteral("decryption");
        QTest::newRow("SIGHUP, decryption") << int(SIGHUP) << QStringLiteral("decryption");
    }

    void signalEndsTheProgram()
    {
        QFETCH(int, signal);
        QFETCH(QString, situation);
        QString document;
        if (situation == QStringLiteral("box")) {
            document = file(QStringLiteral("corrupted.kyvEnc"));
            QVERIFY(kyvtest::writeFile(document, QByteArray(200, 'A')));
        } else {
            // Long enough to be caught at work.
            document = encryptedDocument(QByteArray(qsizetype(128) << 20, 'k'),
                                         QStringLiteral("big.bin"));
        }
        QVERIFY(!document.isEmpty());
        kyvtest::BuiltProgram program;
        QVERIFY(startWith(program, document));
        const QString prompt = program.waitForWindow(promptTitle, startLimitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        if (situation != QStringLiteral("prompt"))
            QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
        if (situation == QStringLiteral("box")) {
            QVERIFY2(QTest::qWaitFor([&] { return program.shownWindows().size() > 1; },
                                     startLimitMs),
                     "the box did not appear");
        } else if (situation == QStringLiteral("decryption")) {
            QVERIFY2(writingOnTheDesktop(program), "the decryption was not seen at work");
        }
        QVERIFY(QFileInfo::exists(home_.socketName()));
        QCOMPARE(::kill(pid_t(program.process().processId()), signal), 0);
        const QString fault = kyvtest::notEndedBy(program.process(), signal, stepLimitMs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(program.process().waitForFinished(stepLimitMs));
        QCOMPARE(program.process().exitStatus(), QProcess::CrashExit);
        // The signal came back only after the clean-up.
        QVERIFY(!QFileInfo::exists(home_.socketName()));
        QCOMPARE(kyvtest::entries(home_.desktop()), QStringList());
    }

    // Started with the signal ignored (nohup, a script's background job), the program keeps
    // running when it comes: a later launch is still taken, and another signal ends it.
    void ignoredSignalStaysIgnored_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void ignoredSignalStaysIgnored()
    {
        QFETCH(int, signal);
        const QString document = encryptedDocument("kept", QStringLiteral("kept.txt"));
        QVERIFY(!document.isEmpty());
        kyvtest::BuiltProgram program;
        // As nohup starts it: the action is inherited across exec.
        program.process().setChildProcessModifier([signal] { std::signal(signal, SIG_IGN); });
        QVERIFY(startWith(program, document));
        QVERIFY2(!program.waitForWindow(promptTitle, startLimitMs).isEmpty(),
                 "the secret prompt did not appear");
        QCOMPARE(::kill(pid_t(program.process().processId()), signal), 0);
        kyvtest::BuiltProgram later;
        QVERIFY(later.start(home_.environment(), {}));
        QVERIFY2(later.endsCleanly(startLimitMs), "the running program did not take the launch");
        QVERIFY(program.isRunning());
        QCOMPARE(::kill(pid_t(program.process().processId()), SIGTERM), 0);
        const QString fault = kyvtest::notEndedBy(program.process(), SIGTERM, stepLimitMs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(kyvtest::entries(home_.desktop()), QStringList());
    }
};

KYV_TEST_MAIN(TestDocumentMode)
#include "tst_documentmode.moc"

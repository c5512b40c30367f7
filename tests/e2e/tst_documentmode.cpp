#include "ShapeWatch.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "workspace/EncryptedFileCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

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
    QString xdotool_;
    QTemporaryDir home_;
    QProcess program_;

    QString desktop() const { return home_.filePath(QStringLiteral("Desktop")); }

    // A fresh account: no desktop folder yet, and settings that keep the start quiet
    // (no update check over the network, no speech).
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = home_.path();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        return environment;
    }

    bool prepareHome() const
    {
        const QString runtime = home_.filePath(QStringLiteral("runtime"));
        if (!QDir().mkpath(runtime) || !QDir().mkpath(home_.filePath(QStringLiteral(".config")))
            || !QDir().mkpath(home_.filePath(QStringLiteral("files"))))
            return false;
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return kyvtest::writeFile(home_.filePath(QStringLiteral(".config/KyvDecrypt_2_GeneralSettings.ini")),
                                  "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n");
    }

    // Runs xdotool to its end within the limit; its output, or nothing on failure.
    std::optional<QString> xdotool(const QStringList &arguments, int limitMs = stepLimitMs) const
    {
        QProcess process;
        process.start(xdotool_, arguments);
        if (!process.waitForFinished(limitMs)) {
            process.kill();
            process.waitForFinished(stepLimitMs);
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The program's windows on screen, those named so when a name is given. The search is
    // repeated: a window of another program that goes while xdotool looks fails it.
    QStringList shownWindows(const QString &name = QString()) const
    {
        QStringList arguments = {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(program_.processId())};
        if (!name.isEmpty())
            arguments << QStringLiteral("--name") << QLatin1Char('^') + name + QLatin1Char('$');
        return xdotool(arguments).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The prompt's window once it is on screen; empty when it never comes.
    QString promptWindow() const
    {
        QStringList found;
        if (!QTest::qWaitFor([&] { return !(found = shownWindows(promptTitle)).isEmpty(); }, startLimitMs))
            return QString();
        return found.first();
    }

    // Keys typed into the window, as at the keyboard, once it has the focus (every test
    // program has a display of its own, so nothing else takes the focus meanwhile).
    bool keys(const QString &window, const QStringList &arguments) const
    {
        return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).has_value()
               && xdotool(arguments).has_value();
    }

    bool startWith(const QString &document)
    {
        program_.setProcessEnvironment(environment());
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        program_.start(QStringLiteral(KYV_BUILD_DIR "/kyvdecrypt"), {document});
        return program_.waitForStarted(startLimitMs);
    }

    bool endedCleanly()
    {
        return program_.waitForFinished(startLimitMs) && program_.exitStatus() == QProcess::NormalExit
               && program_.exitCode() == 0;
    }

    QString encryptedDocument(const QByteArray &content, const QString &name) const
    {
        const QString source = home_.filePath(QStringLiteral("files/") + name);
        const QString document = home_.filePath(QStringLiteral("files/document.kyvEnc"));
        if (!kyvtest::writeFile(source, content))
            return QString();
        const auto outcome = EncryptedFileCodec::encryptFile(source, document, secret,
                                                             EncryptedFileCodec::IfTargetExists::Replace);
        QFile::remove(source);
        return outcome.result == EncryptedFileCodec::Result::Done ? document : QString();
    }

private slots:
    void initTestCase()
    {
        xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY2(!xdotool_.isEmpty(),
                 "xdotool is not installed: the program cannot be driven through the X server");
        QVERIFY(home_.isValid());
        QVERIFY(prepareHome());
    }

    void init() { QDir(desktop()).removeRecursively(); }

    void cleanup()
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(stepLimitMs);
        }
    }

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
        program_.setWorkingDirectory(working);
        QVERIFY(startWith(document));

        const QString prompt = promptWindow();
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY(keys(prompt, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), secret}));
        QVERIFY(keys(prompt, {QStringLiteral("key"), QStringLiteral("Return")}));

        // The file is in place before the box that names it comes up.
        const QString output = desktop() + QLatin1Char('/') + name;
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(output).size() > 0; }, startLimitMs));
        QCOMPARE(kyvtest::readFile(output), content);

        // Return on the box that names the file ends the program.
        const bool ended = QTest::qWaitFor(
            [&] {
                for (const QString &window : shownWindows()) {
                    if (window != prompt)
                        keys(window, {QStringLiteral("key"), QStringLiteral("Return")});
                }
                return program_.waitForFinished(500);
            },
            startLimitMs);
        QVERIFY2(ended, "the program did not end after the box");
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_.exitCode(), 0);
        QCOMPARE(kyvtest::entries(desktop()), QStringList{name});
        QCOMPARE(kyvtest::entries(working), QStringList());
    }

    // Cancel flips the prompt upward for a second on the screen, then the program ends.
    void cancelEndsTheProgramWritingNothing()
    {
        const QString document = encryptedDocument("never decrypted", QStringLiteral("kept.txt"));
        QVERIFY(!document.isEmpty());
        QVERIFY(startWith(document));
        const QString prompt = promptWindow();
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY(keys(prompt, {QStringLiteral("type"), secret}));
        bool isNumber = false;
        kyvtest::ShapeWatch watch(prompt.toUInt(&isNumber));
        QVERIFY(isNumber);
        QVERIFY2(watch.isWatching(), "the prompt's shape cannot be watched");
        // From the field past the default button to Cancel, which the space bar presses.
        QVERIFY(keys(prompt, {QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
        QVERIFY2(endedCleanly(), "the program did not end after Cancel");
        QVERIFY(kyvtest::entries(desktop()).isEmpty());

        const int height = 184;
        const kyvtest::ShapeWatch::Fold fold = kyvtest::ShapeWatch::fold(watch.stop(), false,
                                                                         height);
        QVERIFY2(kyvtest::ShapeWatch::playedForOneSecond(fold),
                 qPrintable(kyvtest::ShapeWatch::describe(fold, height)));
    }

    // A logout, Ctrl+C or a kill ends the program whatever is on screen, and a decryption
    // under way leaves nothing on the desktop.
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
            document = home_.filePath(QStringLiteral("files/corrupted.kyvEnc"));
            QVERIFY(kyvtest::writeFile(document, QByteArray(200, 'A')));
        } else {
            // Long enough to be caught at work.
            document = encryptedDocument(QByteArray(qsizetype(128) << 20, 'k'),
                                         QStringLiteral("big.bin"));
        }
        QVERIFY(!document.isEmpty());
        QVERIFY(startWith(document));
        const QString prompt = promptWindow();
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        if (situation != QStringLiteral("prompt")) {
            QVERIFY(keys(prompt, {QStringLiteral("type"), QStringLiteral("--delay"),
                                  QStringLiteral("20"), secret}));
            QVERIFY(keys(prompt, {QStringLiteral("key"), QStringLiteral("Return")}));
        }
        if (situation == QStringLiteral("box")) {
            QVERIFY2(QTest::qWaitFor([&] { return shownWindows().size() > 1; }, startLimitMs),
                     "the box did not appear");
        } else if (situation == QStringLiteral("decryption")) {
            // The output is open, still unnamed, on the desktop.
            const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(program_.processId()));
            const QByteArray unnamedOutput = QFile::encodeName(desktop()) + "/#";
            const bool writing = QTest::qWaitFor(
                [&] {
                    for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System)) {
                        char target[4096];
                        const ssize_t n =
                            ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(),
                                       target, sizeof target);
                        if (n > 0 && QByteArray(target, int(n)).startsWith(unnamedOutput))
                            return true;
                    }
                    return false;
                },
                startLimitMs);
            QVERIFY2(writing, "the decryption was not seen at work");
        }
        QCOMPARE(::kill(pid_t(program_.processId()), signal), 0);
        QVERIFY2(program_.waitForFinished(stepLimitMs), "the program did not end on the signal");
        QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program_.exitCode(), 128 + signal);
        QCOMPARE(kyvtest::entries(desktop()), QStringList());
    }
};

KYV_TEST_MAIN(TestDocumentMode)
#include "tst_documentmode.moc"

#include "BuiltProgram.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "workspace/EncryptedFileCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>

namespace {

constexpr int limitMs = 30000;
const QString secret = QStringLiteral("e2e-Secret");
const QString promptTitle = QStringLiteral("KyvDecrypt: Decrypt");
const QString mainTitle = QStringLiteral("KyvDecrypt");

// What the display shows of another program's window.
QImage shown(const QString &window)
{
    bool isNumber = false;
    const WId id = window.toULongLong(&isNumber);
    return isNumber ? QGuiApplication::primaryScreen()->grabWindow(id).toImage() : QImage();
}

// A tool's standard output, or nothing when it fails.
std::optional<QString> output(const QString &tool, const QStringList &arguments,
                              const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStandardPaths::findExecutable(tool), arguments);
    if (!process.waitForFinished(limitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The program as "cmake --install" leaves it in a prefix the build never knew: it finds
// its pictures there, and the file manager opens documents with it.
class TestInstalledProgram : public QObject
{
    Q_OBJECT

private:
    kyvtest::ProgramHome home_;

    // The programs of the prefix as a session started before they existed sees them: with
    // the prefix's data but none of its programs, nor any other kyvdecrypt, on the PATH.
    QProcessEnvironment sessionOf(const QString &prefix) const
    {
        QProcessEnvironment environment = home_.environment();
        const QString share = prefix + QStringLiteral("/share");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), share);
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), share);
        QStringList path;
        for (const QString &folder :
             environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'))) {
            if (!QFileInfo::exists(folder + QStringLiteral("/kyvdecrypt")))
                path.append(folder);
        }
        environment.insert(QStringLiteral("PATH"), path.join(QLatin1Char(':')));
        // No session bus: gio starts the program itself.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return environment;
    }

private slots:
    void initTestCase()
    {
        for (const char *tool :
             {"cmake", "gio", "update-mime-database", "update-desktop-database", "xdotool"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty(),
                     qPrintable(
                         QStringLiteral("%1 is not installed").arg(QString::fromUtf8(tool))));
        }
        QVERIFY(home_.isValid());
        QVERIFY(QDir().mkpath(home_.filePath(QStringLiteral("files"))));
        QVERIFY(kyvtest::LaunchedProgram::adoptOrphans());
    }

    void init() { QDir(home_.desktop()).removeRecursively(); }

    // The installed program shows the window of the program in the build tree, its
    // toolbar's pictures included.
    void showsThePicturesOfTheBuild()
    {
        const QString prefix = home_.filePath(QStringLiteral("pictures"));
        QVERIFY(kyvtest::installBuild(prefix));
        // Two programs of one home would hand over to each other.
        kyvtest::ProgramHome otherHome;
        QVERIFY(otherHome.isValid());
        kyvtest::BuiltProgram built;
        kyvtest::BuiltProgram installed(prefix + QStringLiteral("/bin/kyvdecrypt"));
        QVERIFY(built.start(home_.environment(), {}));
        QVERIFY(installed.start(otherHome.environment(), {}));
        const QString builtWindow = built.waitForWindow(mainTitle, limitMs);
        const QString installedWindow = installed.waitForWindow(mainTitle, limitMs);
        QVERIFY2(!builtWindow.isEmpty() && !installedWindow.isEmpty(),
                 "the main windows did not appear");
        // One above the other and the pointer on neither, so that each shows all of itself.
        QVERIFY(kyvtest::xdotool(
            {QStringLiteral("windowmove"), builtWindow, QStringLiteral("0"), QStringLiteral("0")}));
        QVERIFY(kyvtest::xdotool({QStringLiteral("windowmove"), installedWindow,
                                  QStringLiteral("0"), QStringLiteral("600")}));
        QVERIFY(kyvtest::xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("1590"), QStringLiteral("1190")}));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage expected = shown(builtWindow);
                         return !expected.isNull() && shown(installedWindow) == expected;
                     },
                     limitMs),
                 "the installed program's window differs from the built program's");
    }

    // Without its pictures the installed program says once where it looked for them.
    void missingPicturesAreLoggedOnce()
    {
        const QString prefix = home_.filePath(QStringLiteral("without pictures"));
        QVERIFY(kyvtest::installBuild(prefix));
        const QString pictures = prefix + QStringLiteral("/share/kyvdecrypt/resources");
        QVERIFY(QDir(pictures).removeRecursively());
        kyvtest::BuiltProgram installed(prefix + QStringLiteral("/bin/kyvdecrypt"));
        QVERIFY(installed.start(home_.environment(), {}));
        QVERIFY2(!installed.waitForWindow(mainTitle, limitMs).isEmpty(),
                 "the main window did not appear");
        installed.kill();
        const QStringList lines = installed.errors().split(QLatin1Char('\n')).filter(pictures);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(prefix + QStringLiteral("/bin/resources")),
                 qPrintable(lines.first()));
    }

    // Any prefix, blanks and the characters a desktop entry quotes included.
    void fileManagerOpensDocuments_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("the home's .local") << QStringLiteral(".local");
        QTest::newRow("blanks and quotes") << QStringLiteral("Jane's \"programs\" for $5 `now`");
    }

    void fileManagerOpensDocuments()
    {
        QFETCH(QString, folder);
        const QString prefix = home_.filePath(folder);
        QVERIFY(kyvtest::installBuild(prefix));
        const QProcessEnvironment session = sessionOf(prefix);

        const std::optional<QString> mime =
            output(QStringLiteral("gio"),
                   {QStringLiteral("mime"), QStringLiteral("application/x-kyvenc")}, session);
        QVERIFY2(mime, "gio mime failed");
        QVERIFY2(
            mime->section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(": kyvdecrypt.desktop")),
            qPrintable(*mime));

        const QString name = QStringLiteral("letter.txt");
        const QString clear = home_.filePath(QStringLiteral("files/") + name);
        const QString document = home_.filePath(QStringLiteral("files/letter.kyvEnc"));
        const QByteArray content = kyvtest::sampleBytes(5000, 3);
        QVERIFY(kyvtest::writeFile(clear, content));
        QCOMPARE(EncryptedFileCodec::encryptFile(clear, document, secret,
                                                 EncryptedFileCodec::IfTargetExists::Replace)
                     .result,
                 EncryptedFileCodec::Result::Done);
        QVERIFY(QFile::remove(clear));

        QVERIFY2(output(QStringLiteral("gio"), {QStringLiteral("open"), document}, session),
                 "gio open failed");
        kyvtest::LaunchedProgram program;
        const QString prompt = program.waitForWindow(promptTitle, limitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));
        const QString decrypted = home_.desktop() + QLatin1Char('/') + name;
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(decrypted).size() > 0; }, limitMs));
        QCOMPARE(kyvtest::readFile(decrypted), content);

        // Return on the box that names the file ends the program.
        const bool ended = kyvtest::dismissBoxesUntilEnded(program, prompt, limitMs);
        QVERIFY2(ended, "the program did not end after the box");
        QVERIFY(program.endedCleanly());
        QCOMPARE(kyvtest::entries(home_.desktop()), QStringList{name});
    }
};

KYV_TEST_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"

#include "BuiltProgram.h"
#include "TestMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>

namespace {

constexpr int limitMs = 30000;
const QString mainTitle = QStringLiteral("KyvDecrypt");

// What the display shows of another program's window.
QImage shown(const QString &window)
{
    bool isNumber = false;
    const WId id = window.toULongLong(&isNumber);
    return isNumber ? QGuiApplication::primaryScreen()->grabWindow(id).toImage() : QImage();
}

} // namespace

// The program as "cmake --install" leaves it in a prefix the build never knew: it finds
// its pictures there.
class TestInstalledProgram : public QObject
{
    Q_OBJECT

private:
    kyvtest::ProgramHome home_;

private slots:
    void initTestCase()
    {
        for (const char *tool : {"cmake", "xdotool"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromUtf8(tool))));
        }
        QVERIFY(home_.isValid());
    }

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
        QVERIFY(kyvtest::xdotool({QStringLiteral("windowmove"), builtWindow, QStringLiteral("0"),
                                  QStringLiteral("0")}));
        QVERIFY(kyvtest::xdotool({QStringLiteral("windowmove"), installedWindow,
                                  QStringLiteral("0"), QStringLiteral("600")}));
        QVERIFY(kyvtest::xdotool({QStringLiteral("mousemove"), QStringLiteral("1590"),
                                  QStringLiteral("1190")}));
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
};

KYV_TEST_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"

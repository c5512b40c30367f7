/*
 * Tests the program's start-up, App()->Event_Open, and the message boxes around it.
 * kyvtest::dialogs() stands in for the boxes: it collects each message with its headline,
 * explanation and icon, and it calls whileMessageShown while a box is up. init empties it and
 * resets the mCodeBaseGlv globals, so each case starts from blank values. The start-up cases steer
 * the configuration folder through XDG_CONFIG_HOME or through the files in it, run Event_Open, and
 * read the globals and settings back; a failed step is expected to show warning 1010. Other cases
 * cover the 1999 box for exceptions that escape event handlers, the badge on the application icon
 * while a box is shown, the registered file types and the version text.
 */
#include "CaseInChild.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "shell/Exceptions.h"
#include "shell/MessageBoxes.h"
#include "shell/StartupSteps.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/mProgramInfo.h"
#include "shell/mScreenSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>

namespace {

// Reading the odd files below takes no time at all; reading them whole never ends.
constexpr int readLimitMs = 20000;

// What startupReadsOnlyTheHeadOfRegularFiles puts at a settings path: a named pipe, a symbolic
// link to /dev/zero, or a regular file whose first line is huge.
enum class OddFile { Pipe, ZeroDevice, HugeFirstLine };

// An object whose event handler throws, as a faulty handler anywhere would.
class ThrowingObject : public QObject
{
public:
    // Throws only for QEvent::User, so the test decides when the fault happens; every other event
    // takes the usual QObject path.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw RuntimeException("bad thing in handler");
        return QObject::event(event);
    }
};

// The application's icon as the task bar shows it, at the size of the dock tile.
QImage shownIcon()
{
    // Converted to one fixed format, so that two snapshots taken before and while a box is shown
    // compare equal exactly when their pixels match.
    return QApplication::windowIcon().pixmap(128, 128).toImage().convertToFormat(
        QImage::Format_ARGB32);
}

// How far the badge's place on the tile (64 × 64 at x 15, y 16) is from the style's icon
// shown in a square of that size.
qint64 distanceFrom(const QImage &tile, QStyle::StandardPixmap icon)
{
    // The expected badge is the style's icon painted into a transparent 64 × 64 image, the same
    // size as the region cut from the tile below.
    QImage expected(64, 64, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    QApplication::style()->standardIcon(icon).paint(&painter, expected.rect());
    painter.end();
    const QImage place = tile.copy(15, 16, 64, 64);
    // Sum over all 4096 pixels of the absolute differences in red, green, blue and alpha. One
    // opaque white pixel against a transparent black one adds 4 × 255 = 1020, so the largest
    // possible total is 4096 × 1020 = 4177920, well inside qint64.
    qint64 distance = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb a = place.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            distance += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                        + qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
        }
    }
    return distance;
}

} // namespace

// Lets QTest::addColumn<OddFile> and QFETCH carry the enum as test data.
Q_DECLARE_METATYPE(OddFile)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case. Dropping whileMessageShown keeps a hook from an earlier case, whose
    // captured locals are gone, from running on the next box.
    void init()
    {
        kyvtest::dialogs().clear();
        kyvtest::dialogs().whileMessageShown = nullptr;
        mCodeBaseGlv::resetAll();
    }

    void startupFillsTheShellGlobals()
    {
        // Blank before start-up because of init's reset, so the later value can only come from
        // Event_Open.
        QVERIFY(mCodeBaseGlv::GETpPlatform().isEmpty());
        App()->Event_Open();
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        // Both settings files are expected directly in the writable configuration location, joined
        // to it with a slash.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
                               + QLatin1Char('/');
        QCOMPARE(mCodeBaseGlv::GETpScreenSettingsFileName(),
                 folder + QStringLiteral("KyvDecrypt_2_ScreenSettings.ini"));
        QCOMPARE(mCodeBaseGlv::GETpGeneralSettingsFileName(),
                 folder + QStringLiteral("KyvDecrypt_2_GeneralSettings.ini"));
        QCOMPARE(mCodeBaseGlv::GETpPlatform(), QStringLiteral("M"));
        QVERIFY(mCodeBaseGlv::GETpMainScreenWidth() > 0);
        QVERIFY(mCodeBaseGlv::GETpMainScreenHeight() > 0);
    }

    void freshAccountGetsItsConfigurationFolder()
    {
        // XDG_CONFIG_HOME is pointed at a folder that does not exist yet, so the configuration
        // location Qt reports is missing and start-up has to create it.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        const QString fresh = QString::fromLocal8Bit(saved) + QStringLiteral("/fresh/config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fresh));
        App()->Event_Open();
        // Restored right after start-up and before any check, because a failing check returns at
        // once and would leave later cases with the changed variable.
        qputenv("XDG_CONFIG_HOME", saved);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QVERIFY(QFileInfo(fresh).isDir());
        QCOMPARE(mCodeBaseGlv::GETpPlatform(), QStringLiteral("M"));
    }

    void noConfigurationFolderSkipsTheLaterSteps()
    {
        // A configuration folder below a plain file can never be created.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        const QString blocker = QString::fromLocal8Bit(qgetenv("HOME"))
                                + QStringLiteral("/plain-file");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker + QStringLiteral("/config")));

        const QImage plain = shownIcon();
        // badged starts true, so the final check also fails if no box was ever shown and the hook
        // never ran.
        bool badged = true;
        kyvtest::dialogs().whileMessageShown = [&](const kyvtest::ScriptedDialogs::Message &) {
            badged = shownIcon() != plain;
        };
        App()->Event_Open();
        qputenv("XDG_CONFIG_HOME", saved);

        // Exactly one box is shown: the failed folder step stops start-up, and the blank platform,
        // screen width and file name show that the steps after it never ran.
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        const auto message = kyvtest::dialogs().messages.first();
        QCOMPARE(message.headline, QStringLiteral("WARNING:"));
        QCOMPARE(message.explanation,
                 QStringLiteral(
                     "Startup Exception: 1010\nPlease Contact:  support@kyvan.example.com ..."));
        // With the platform still blank the box adds no badge, as in the "empty warning" row of
        // boxesBadgeTheDockOnlyOnM.
        QVERIFY(!badged);
        QVERIFY(mCodeBaseGlv::GETpPlatform().isEmpty());
        QCOMPARE(mCodeBaseGlv::GETpMainScreenWidth(), 0);
        QVERIFY(mCodeBaseGlv::GETpGeneralSettingsFileName().isEmpty());
    }

    // The screen settings are loaded before the general settings: a general settings
    // file that cannot be had stops the start-up after the geometry is in.
    void screenSettingsComeBeforeTheGeneralSettings()
    {
        // The file names are set first so the screen settings can be saved to their file. The
        // general settings path is then turned into a folder, which can be neither read nor
        // written as a file.
        mCodebaseStd::sSetFileNameConstants();
        mScreenSettings::sSavePrefs(QStringLiteral("wMain"), 600, 1000, 210, 230, 70);
        const QString general = mCodeBaseGlv::GETpGeneralSettingsFileName();
        QFile::remove(general);
        QVERIFY(QDir().mkpath(general));
        // Runs on every exit from the case, even after a failed check, removing the folder and the
        // loaded settings so later cases find neither.
        const auto restore = qScopeGuard([general] {
            QDir(general).removeRecursively();
            mScreenSettings::resetAll();
            mGeneralSettings::resetAll();
        });
        // Both resets blank the globals again, so the platform and the window values checked below
        // can only come from Event_Open.
        mScreenSettings::resetAll();
        mCodeBaseGlv::resetAll();

        App()->Event_Open();
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Startup Exception: 1010\nPlease Contact:  support@kyvan.example.com ...")});
        // The platform is set, and height 600 and transparency 70 are loaded, despite warning
        // 1010; this shows that the platform and screen steps come before the general settings
        // step that failed.
        QCOMPARE(mCodeBaseGlv::GETpPlatform(), QStringLiteral("M"));
        QCOMPARE(mScreenSettings::GETpWinHeight(), 600);
        QCOMPARE(mScreenSettings::GETpWinTransp(), 70);
    }

    void startupLoadsBothSettingsFiles()
    {
        using namespace mScreenSettings;
        // Gathers the five p values and the five h values into one list, in the same order the
        // file written below lists them.
        const auto screenValues = [] {
            return QList<qint32>{GETpWinHeight(), GETpWinWidth(),  GETpWinLeft(),  GETpWinTop(),
                                 GETpWinTransp(), GEThWinHeight(), GEThWinWidth(), GEThWinLeft(),
                                 GEThWinTop(),    GEThWinTransp()};
        };
        const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
        const QString general = config + QStringLiteral("/KyvDecrypt_2_GeneralSettings.ini");
        const QString screen = config + QStringLiteral("/KyvDecrypt_2_ScreenSettings.ini");
        // Both files are removed and both modules reset, so the first start-up meets a first run.
        QFile::remove(general);
        QFile::remove(screen);
        mGeneralSettings::resetAll();
        mScreenSettings::resetAll();

        App()->Event_Open();
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        // On the first run the general settings are written with both values TRUE, while no screen
        // settings file is created and all ten values stay 0.
        QCOMPARE(kyvtest::readFile(general),
                 QByteArray(
                     "<pUpdateAtStartup>TRUE</pUpdateAtStartup>\n<pUseSpeech>TRUE</pUseSpeech>\n"));
        QVERIFY(!QFile::exists(screen));
        QCOMPARE(screenValues(), QList<qint32>(10, 0));

        // The second run reads the files back; the negative left and top values -12 and -3 come
        // through unchanged.
        QVERIFY(kyvtest::writeFile(
            general,
            "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n"));
        QVERIFY(kyvtest::writeFile(screen,
                                   "<pWinHeight>500</pWinHeight>\n<pWinWidth>840</pWinWidth>\n"
                                   "<pWinLeft>-12</pWinLeft>\n<pWinTop>-3</pWinTop>\n"
                                   "<pWinTransp>90</pWinTransp>\n<hWinHeight>300</hWinHeight>\n"
                                   "<hWinWidth>400</hWinWidth>\n<hWinLeft>0</hWinLeft>\n"
                                   "<hWinTop>22</hWinTop>\n<hWinTransp>55</hWinTransp>\n"));
        App()->Event_Open();
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("FALSE"));
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("FALSE"));
        QCOMPARE(screenValues(), (QList<qint32>{500, 840, -12, -3, 90, 300, 400, 0, 22, 55}));
    }

    void exceptionFromAnEventHandlerShowsError1999()
    {
        ThrowingObject object;
        // Posted rather than sent, so the exception is thrown inside the event loop's dispatch
        // during processEvents, where a faulty handler would throw from.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        // The box carries code 1999 and the exception's message in capitals.
        QCOMPARE(kyvtest::dialogs().messages.first().explanation,
                 QStringLiteral("Error: 1999\nAn Unhandled Exception Occurred ...\n"
                                "BAD THING IN HANDLER"));
        // The program goes on: the next event is handled as usual.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        // A second box shows that the handling keeps working after the first exception and is not
        // used up by it.
        QCOMPARE(kyvtest::dialogs().messages.size(), 2);
    }

    void unhandledExceptionIsNamedInCapitals()
    {
        // NilObjectException is passed without a message, and the explanation ends with its name
        // in capitals.
        App()->Event_UnhandledException(NilObjectException());
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        QCOMPARE(kyvtest::dialogs().messages.first().explanation,
                 QStringLiteral(
                     "Error: 1999\nAn Unhandled Exception Occurred ...\nNILOBJECTEXCEPTION"));
    }

    void boxesBadgeTheDockOnlyOnM_data()
    {
        // Only the exact string M badges the icon. L, a blank platform and lower-case m all leave
        // it alone, for both kinds of box.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("information");
        QTest::addColumn<bool>("badged");
        QTest::newRow("M information") << QStringLiteral("M") << true << true;
        QTest::newRow("M warning") << QStringLiteral("M") << false << true;
        QTest::newRow("L information") << QStringLiteral("L") << true << false;
        QTest::newRow("empty warning") << QString() << false << false;
        QTest::newRow("lower-case m") << QStringLiteral("m") << true << false;
    }

    void boxesBadgeTheDockOnlyOnM()
    {
        QFETCH(QString, platform);
        QFETCH(bool, information);
        QFETCH(bool, badged);
        // The platform global is set directly instead of through start-up.
        mCodeBaseGlv::SETpPlatform(platform);
        // The icon itself is kept so its cache key can show that the very same icon is back
        // afterwards, not merely one that looks alike.
        const QIcon plain = QApplication::windowIcon();
        const QImage plainImage = shownIcon();
        QImage whileShown;
        // The hook runs while the box is up, which is the only time the badge is on the icon.
        kyvtest::dialogs().whileMessageShown = [&](const kyvtest::ScriptedDialogs::Message &) {
            whileShown = shownIcon();
        };
        if (information)
            mCodebaseStd::sDisplayInformationMessage(QStringLiteral("note text"));
        else
            mCodebaseStd::sDisplayWarningMessage(QStringLiteral("warning text"));

        const auto message = kyvtest::dialogs().messages.first();
        QCOMPARE(message.headline,
                 information ? QStringLiteral("INFORMATION:") : QStringLiteral("WARNING:"));
        QCOMPARE(message.icon,
                 information ? DialogBackend::Icon::Note : DialogBackend::Icon::Caution);
        // The icon's image changed while the box was up exactly when a badge is expected.
        QCOMPARE(whileShown != plainImage, badged);
        if (badged) {
            // The box's own icon is the badge, nearer to it than to the other one.
            const qint64 note = distanceFrom(whileShown, QStyle::SP_MessageBoxInformation);
            const qint64 caution = distanceFrom(whileShown, QStyle::SP_MessageBoxWarning);
            // Each badge must be nearer to its own standard icon than to the icon of the other
            // kind of box.
            QVERIFY2(information ? note < caution : caution < note,
                     qPrintable(QStringLiteral("note %1, caution %2").arg(note).arg(caution)));
        }
        QCOMPARE(QApplication::windowIcon().cacheKey(), plain.cacheKey());
    }

    void openDocumentWithoutAnItemChangesNothing()
    {
        App()->pOpenedFile.clear();
        // An empty item is ignored: pOpenedFile, cleared first, stays empty.
        App()->Event_OpenDocument(QString());
        QVERIFY(App()->pOpenedFile.isEmpty());
    }

    // Whatever lies at a settings path: a pipe or a device is no readable file, and
    // of a regular file only its head is read, so start-up neither waits for good
    // nor fills memory.
    void startupReadsOnlyTheHeadOfRegularFiles_data()
    {
        // generalIsOdd picks which settings path gets the odd file; warned, update, speech and
        // height give the expected warning and values afterwards.
        QTest::addColumn<bool>("generalIsOdd");
        QTest::addColumn<OddFile>("odd");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<qint32>("height");
        const QString on = QStringLiteral("TRUE");
        // The first-run defaults cannot replace a pipe or a device: the start-up warning.
        QTest::newRow("general: pipe") << true << OddFile::Pipe << true << on << on << 0;
        QTest::newRow("general: link to /dev/zero")
            << true << OddFile::ZeroDevice << true << on << on << 0;
        QTest::newRow("general: 100 MB first line")
            << true << OddFile::HugeFirstLine << false << QStringLiteral("FALSE") << QString() << 0;
        // An odd screen settings path never warns, and the general defaults TRUE are written as
        // usual.
        QTest::newRow("screen: pipe") << false << OddFile::Pipe << false << on << on << 0;
        QTest::newRow("screen: link to /dev/zero")
            << false << OddFile::ZeroDevice << false << on << on << 0;
        QTest::newRow("screen: 100 MB first line")
            << false << OddFile::HugeFirstLine << false << on << on << 700;
    }

    void startupReadsOnlyTheHeadOfRegularFiles()
    {
        // The case runs in a child process bounded by readLimitMs, so a read that blocks on the
        // pipe or never ends on /dev/zero fails the case instead of hanging the run.
        KYV_CONTINUE_IN_CHILD(readLimitMs);
        QFETCH(bool, generalIsOdd);
        QFETCH(OddFile, odd);
        QFETCH(bool, warned);
        QFETCH(QString, update);
        QFETCH(QString, speech);
        QFETCH(qint32, height);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
        const QString general = config + QStringLiteral("/KyvDecrypt_2_GeneralSettings.ini");
        const QString screen = config + QStringLiteral("/KyvDecrypt_2_ScreenSettings.ini");
        // The folder is made and both files are removed, so the only file present is the odd one.
        QVERIFY(QDir().mkpath(config));
        QFile::remove(general);
        QFile::remove(screen);
        const QString path = generalIsOdd ? general : screen;
        switch (odd) {
        case OddFile::Pipe:
            QVERIFY(kyvtest::makePipe(path));
            break;
        case OddFile::ZeroDevice:
            QVERIFY(kyvtest::linkToZeroDevice(path));
            break;
        case OddFile::HugeFirstLine:
            // Only a reader that went past the head would find line 2.
            QVERIFY(generalIsOdd
                        ? kyvtest::writeHugeFirstLine(path,
                                                      "<pUpdateAtStartup>FALSE</pUpdateAtStartup>",
                                                      "<pUseSpeech>FALSE</pUseSpeech>\n")
                        : kyvtest::writeHugeFirstLine(path, "<pWinHeight>700</pWinHeight>",
                                                      "<pWinWidth>1200</pWinWidth>\n"));
            break;
        }
        // Taken before start-up, so the checks afterwards can show that what lay at the path was
        // neither replaced nor changed in size.
        const QFileInfo before(path);

        App()->Event_Open();
        QCOMPARE(kyvtest::dialogs().explanations().size(), warned ? 1 : 0);
        if (warned)
            QVERIFY(kyvtest::dialogs().explanations().first().startsWith(
                QStringLiteral("Startup Exception: 1010")));
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), update);
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), speech);
        using namespace mScreenSettings;
        QCOMPARE((QList<qint32>{GETpWinHeight(), GETpWinWidth(), GETpWinLeft(), GETpWinTop(),
                                GETpWinTransp(), GEThWinHeight(), GEThWinWidth(), GEThWinLeft(),
                                GEThWinTop(), GEThWinTransp()}),
                 (QList<qint32>{height, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

        // What lay at the path is left as it was.
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
        // /dev/zero is still there and still not a regular file, so nothing wrote through the link
        // or replaced the device.
        QVERIFY(QFileInfo(QStringLiteral("/dev/zero")).exists()
                && !QFileInfo(QStringLiteral("/dev/zero")).isFile());
        // When only the screen path is odd, the general defaults are still written as a regular
        // file.
        if (!generalIsOdd)
            QVERIFY(QFileInfo(general).isFile());
    }

    void fileTypes()
    {
        // Three types are expected, in the order they were registered: text/plain, special/any and
        // kyvEnc.
        const QList<const FileType *> types = FileTypes::registered();
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.at(0)->Name, QStringLiteral("text/plain"));
        QCOMPARE(types.at(1)->Name, QStringLiteral("special/any"));
        QCOMPARE(types.at(2)->Name, QStringLiteral("kyvEnc"));
        QCOMPARE(types.at(2)->Extensions, QStringLiteral(".kyvEnc"));
        QCOMPARE(types.at(2)->MacCreator, QStringLiteral("_a02"));
        // Any() hands back one shared object, the same one as the second registered entry, and it
        // has no extensions.
        QCOMPARE(&FileTypes::Any(), &FileTypes::Any());
        QCOMPARE(&FileTypes::Any(), types.at(1));
        QVERIFY(FileTypes::Any().Extensions.isEmpty());
    }

    void versionText()
    {
        // The version text is the three numbers joined with dots; for example, 2, 1 and 0 give
        // 2.1.0.
        const QString expected = QStringLiteral("%1.%2.%3")
                                     .arg(mProgramInfo::majorVersion())
                                     .arg(mProgramInfo::minorVersion())
                                     .arg(mProgramInfo::bugVersion());
        QCOMPARE(mProgramInfo::GETpProgramVersion(), expected);
        QCOMPARE(mProgramInfo::GETpProgramName(), QStringLiteral("KyvDecrypt"));
    }
};

KYV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

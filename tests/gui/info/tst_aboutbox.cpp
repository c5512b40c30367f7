/*
 * Tests the about box handed out by wAbout::instance(): its title, size, texts and close-button
 * geometry for platforms "M" and "L", its keys, and that it is kept as a single box. A second
 * request returns the open box unchanged, and only once it is closed does the next request build a
 * new box that reads the platform again. init puts the platform back to "M" before each test.
 * cleanup closes any open box and runs the pending deferred deletions, so each test's first
 * instance() builds a fresh box.
 */
#include "TestMain.h"

#include "info/wAbout.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Shows the single box and waits until the window system exposes it; qFatal stops the whole run
// here rather than letting the checks that follow read an unshown box.
wAbout *openAbout()
{
    wAbout *box = wAbout::instance();
    box->show();
    if (!QTest::qWaitForWindowExposed(box))
        qFatal("about box not shown");
    return box;
}

// Label text by object name; findChild gives null for a name the box lacks, so the names must
// match the box's own.
QString shown(QWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name))->text();
}

QPushButton *closeButton(QWidget *box)
{
    return box->findChild<QPushButton *>(QStringLiteral("btnClose"));
}

// The expected version line is the program version, the platform letter and a fixed suffix, joined
// by " - ".
QString versionLine(const char *platform)
{
    return mProgramInfo::GETpProgramVersion() + QStringLiteral(" - ") + QLatin1String(platform)
           + QStringLiteral(" - 050609_0930");
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    // Tests that change the platform must not leak it, so each one starts from "M".
    void init() { mCodeBaseGlv::SETpPlatform(QStringLiteral("M")); }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<wAbout *>(window))
                window->close();
        }
        // Closing leaves the box to deferred deletion; running those deletions now destroys it, so
        // the next test gets a new box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void boxShowsTheProgramIdentity_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("version");
        // Only the close button's height depends on the platform: 20 on "M" and 30 on "L"; its
        // place and width are the same.
        QTest::addColumn<int>("closeHeight");
        QTest::newRow("M") << QStringLiteral("M") << versionLine("M") << 20;
        QTest::newRow("L") << QStringLiteral("L") << versionLine("L") << 30;
    }

    void boxShowsTheProgramIdentity()
    {
        QFETCH(QString, platform);
        QFETCH(QString, version);
        QFETCH(int, closeHeight);
        mCodeBaseGlv::SETpPlatform(platform);
        wAbout *box = openAbout();
        QCOMPARE(box->windowTitle(), QStringLiteral("About ..."));
        QCOMPARE(box->size(), QSize(406, 394));
        QCOMPARE(shown(box, "sttVersion"), version);
        QCOMPARE(shown(box, "sttProgramName"), QStringLiteral("KyvDecrypt"));
        QCOMPARE(shown(box, "sttProgramSubName"), QStringLiteral("Decryption Tool for KyvCipher"));
        QVERIFY(shown(box, "sttCopyright").startsWith(QStringLiteral("Copyright \u00A9 ")));
        // QTRY_COMPARE retries until the layout has given the button its final geometry.
        QTRY_COMPARE(closeButton(box)->geometry(), QRect(163, 354, 80, closeHeight));
    }

    void versionOnTheMacBuild()
    {
        QCOMPARE(shown(openAbout(), "sttVersion"), QStringLiteral("%1.%2.%3 - M - 050609_0930")
                                                       .arg(mProgramInfo::majorVersion())
                                                       .arg(mProgramInfo::minorVersion())
                                                       .arg(mProgramInfo::bugVersion()));
    }

    void returnClosesEscapeDoesNot()
    {
        QPointer<wAbout> box = openAbout();
        // Escape must leave the box open and visible.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(box && box->isVisible());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box || !box->isVisible());
        // Return closes the box, and instance() no longer hands it out.
        QVERIFY(wAbout::instance() != box.data());
    }

    void secondRequestReturnsTheOpenBox()
    {
        wAbout *box = openAbout();
        // Changing the platform while the box is open does not touch it; its texts were read when
        // it was built.
        mCodeBaseGlv::SETpPlatform(QStringLiteral("L"));
        QCOMPARE(wAbout::instance(), box);
        QCOMPARE(shown(box, "sttVersion"), versionLine("M"));

        // Closed, it is built anew with the texts read again.
        QPointer<wAbout> closed = box;
        closeButton(box)->click();
        wAbout *fresh = wAbout::instance();
        QVERIFY(fresh != closed.data());
        QCOMPARE(shown(fresh, "sttVersion"), versionLine("L"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
    }
};

KYV_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"

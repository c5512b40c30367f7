/*
 * Drives the preferences window through Qt Test. Each test stores the two switches with
 * mGeneralSettings::sSavePrefs, opens the window through wGeneralSettings::instance and works its
 * check boxes and buttons, which it finds by object name. It then reads the stored strings back
 * with switches(). Before every test, init sets the platform to "M" and both switches to "TRUE".
 * After every test, cleanup closes any preferences window and flushes deferred deletes. So each
 * test starts from known stored values.
 */
#include "TestMain.h"

#include "info/wGeneralSettings.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace {

wGeneralSettings *openPreferences()
{
    // The window comes from instance(), so two requests made while it is open can return the same
    // object, as secondRequestKeepsTheUsersChoice checks.
    wGeneralSettings *window = wGeneralSettings::instance();
    window->show();
    // A helper that returns a pointer cannot use QVERIFY, which returns void, so a window that is
    // never exposed ends the whole run here.
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("preferences window not shown");
    return window;
}

QCheckBox *updateBox(QWidget *window)
{
    // findChild matches on the object name, so these tests rely on the window naming its boxes and
    // buttons exactly so.
    return window->findChild<QCheckBox *>(QStringLiteral("chkUpdateStartup"));
}

QCheckBox *speechBox(QWidget *window)
{
    return window->findChild<QCheckBox *>(QStringLiteral("chkUseSpeech"));
}

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

QStringList switches()
{
    // The update switch comes first and speech second, and every expected list in the tests
    // follows that order.
    return {mGeneralSettings::GETpUpdateAtStartup(), mGeneralSettings::GETpUseSpeech()};
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { App()->Event_Open(); }

    void init()
    {
        // This reset matters because buttonsOnEachLayout switches to "L". Without it, later tests
        // would open on that layout.
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("TRUE"));
    }

    void cleanup()
    {
        // The loop closes every preferences window among the top-level widgets, including ones a
        // failed test left open.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<wGeneralSettings *>(window))
                window->close();
        }
        // This runs any pending deleteLater now, so a window scheduled for deletion is gone before
        // the next test asks instance() again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void boxesShowTheSwitches_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<bool>("updateChecked");
        QTest::addColumn<bool>("speechChecked");
        // Only the exact text "TRUE" checks a box. The last two rows show that lower-case "true",
        // "YES" and an empty string all leave it unchecked.
        QTest::newRow("both on") << QStringLiteral("TRUE") << QStringLiteral("TRUE") << true
                                 << true;
        QTest::newRow("update only")
            << QStringLiteral("TRUE") << QStringLiteral("FALSE") << true << false;
        QTest::newRow("speech only")
            << QStringLiteral("FALSE") << QStringLiteral("TRUE") << false << true;
        QTest::newRow("empty") << QString() << QString() << false << false;
        QTest::newRow("other texts")
            << QStringLiteral("true") << QStringLiteral("YES") << false << false;
    }

    void boxesShowTheSwitches()
    {
        QFETCH(QString, update);
        QFETCH(QString, speech);
        QFETCH(bool, updateChecked);
        QFETCH(bool, speechChecked);
        mGeneralSettings::sSavePrefs(update, speech);
        wGeneralSettings *window = openPreferences();
        QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(window->size(), QSize(522, 200));
        QCOMPARE(updateBox(window)->isChecked(), updateChecked);
        QCOMPARE(speechBox(window)->isChecked(), speechChecked);
    }

    void saveWritesBothSwitches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("speech");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("both off") << QStringLiteral("TRUE") << false << false
                                  << QStringList{QStringLiteral("FALSE"), QStringLiteral("FALSE")};
        QTest::newRow("speech off") << QStringLiteral("TRUE") << true << false
                                    << QStringList{QStringLiteral("TRUE"), QStringLiteral("FALSE")};
        QTest::newRow("update off") << QStringLiteral("TRUE") << false << true
                                    << QStringList{QStringLiteral("FALSE"), QStringLiteral("TRUE")};
        // A stored text that is neither "TRUE" nor "FALSE" is still replaced on save, here by
        // "FALSE" for both.
        QTest::newRow("unchanged other text")
            << QStringLiteral("maybe") << false << false
            << QStringList{QStringLiteral("FALSE"), QStringLiteral("FALSE")};
        QTest::newRow("both on") << QStringLiteral("FALSE") << true << true
                                 << QStringList{QStringLiteral("TRUE"), QStringLiteral("TRUE")};
    }

    void saveWritesBothSwitches()
    {
        QFETCH(QString, stored);
        QFETCH(bool, update);
        QFETCH(bool, speech);
        QFETCH(QStringList, saved);
        mGeneralSettings::sSavePrefs(stored, stored);
        // QPointer becomes null if saving deletes the window, so the last check accepts a window
        // that is either deleted or merely hidden.
        QPointer<wGeneralSettings> window = openPreferences();
        updateBox(window)->setChecked(update);
        speechBox(window)->setChecked(speech);
        button(window, "btnSave")->click();
        QCOMPARE(switches(), saved);
        QVERIFY(!window || !window->isVisible());
    }

    void closingWithoutSaveWritesNothing_data()
    {
        QTest::addColumn<bool>("cancelButton");
        QTest::newRow("Cancel") << true;
        QTest::newRow("close box") << false;
    }

    void closingWithoutSaveWritesNothing()
    {
        QFETCH(bool, cancelButton);
        // The stored values are the opposite of what the boxes are then set to, so any write would
        // change the list compared below.
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        QPointer<wGeneralSettings> window = openPreferences();
        updateBox(window)->setChecked(false);
        speechBox(window)->setChecked(true);
        if (cancelButton)
            button(window, "btnCancel")->click();
        else
            window->close();
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(switches(), (QStringList{QStringLiteral("TRUE"), QStringLiteral("FALSE")}));

        // The next window shows the stored values again.
        wGeneralSettings *next = openPreferences();
        // If the old window was deleted, data() is null. Otherwise the check requires instance()
        // to hand out a new object after a close.
        QVERIFY(next != window.data());
        QVERIFY(updateBox(next)->isChecked());
        QVERIFY(!speechBox(next)->isChecked());
    }

    void returnSavesEscapeDoesNothing()
    {
        QPointer<wGeneralSettings> window = openPreferences();
        speechBox(window)->setChecked(false);
        // After Escape the window stays open and the stored pair keeps init's TRUE, TRUE, even
        // though the speech box is already unchecked.
        QTest::keyClick(speechBox(window), Qt::Key_Escape);
        QVERIFY(window && window->isVisible());
        QCOMPARE(switches(), (QStringList{QStringLiteral("TRUE"), QStringLiteral("TRUE")}));
        // Return saves the unchecked speech box, giving TRUE, FALSE, and closes or deletes the
        // window.
        QTest::keyClick(speechBox(window), Qt::Key_Return);
        QCOMPARE(switches(), (QStringList{QStringLiteral("TRUE"), QStringLiteral("FALSE")}));
        QVERIFY(!window || !window->isVisible());
    }

    void buttonsOnEachLayout_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("height");
        QTest::newRow("M") << QStringLiteral("M") << 20;
        QTest::newRow("L") << QStringLiteral("L") << 30;
    }

    void buttonsOnEachLayout()
    {
        QFETCH(QString, platform);
        QFETCH(int, height);
        mCodeBaseGlv::SETpPlatform(platform);
        wGeneralSettings *window = openPreferences();
        // The first comparison retries until the layout has placed Save. Cancel then needs no
        // wait, and only the height differs between the two platforms.
        QTRY_COMPARE(button(window, "btnSave")->geometry(), QRect(410, 160, 80, height));
        QCOMPARE(button(window, "btnCancel")->geometry(), QRect(318, 160, 80, height));
    }

    void secondRequestKeepsTheUsersChoice()
    {
        wGeneralSettings *window = openPreferences();
        updateBox(window)->setChecked(false);
        // The stored values change while the window is open. A second instance() call must return
        // the same window without rereading them, so update stays unchecked and speech stays
        // checked.
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        QCOMPARE(wGeneralSettings::instance(), window);
        QVERIFY(!updateBox(window)->isChecked());
        QVERIFY(speechBox(window)->isChecked());
    }
};

KYV_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"

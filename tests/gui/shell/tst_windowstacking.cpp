#include "ActiveWindow.h"
#include "LocalHttpServer.h"
#include "NotingWindowServer.h"
#include "TestMain.h"
#include "UpdatePages.h"

#include "shell/StartupSteps.h"
#include "shell/cAutoUpdate.h"
#include "shell/mGeneralSettings.h"
#include "shell/wAutoUpdate.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString archivePath = QStringLiteral("/next.zip");

} // namespace

// Which window ends up in front and active, as the window manager (openbox) decides
// from what the program asks of it.
class TestWindowStacking : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
    }

    void cleanup()
    {
        kyvtest::dialogs().clear();
        cAutoUpdate::sSetBaseAddress(QString());
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
    }

    // The download window of an accepted offer comes up in front of the main window
    // and active, whether the main window is shown after it (the start-up check runs
    // while the main window opens) or before it (the menu command).
    void downloadWindowInFront_data()
    {
        QTest::addColumn<bool>("atStartup");
        QTest::newRow("start-up check") << true;
        QTest::newRow("menu command") << false;
    }

    void downloadWindowInFront()
    {
        QFETCH(bool, atStartup);
        {
            // The next main window opens anew; this one closes without its transition.
            kyvtest::NotingWindowServer refusing;
            QPointer<wMain> old = wMain::instance();
            old->close();
            QTRY_VERIFY(!old);
        }
        kyvtest::LocalHttpServer server;
        server.serve(kyvtest::updatePagePath(), 200,
                     kyvtest::updatePage(kyvtest::newerVersion(), server.url(archivePath)));
        // The download stays under way while the windows are looked at.
        server.serveSlowly(archivePath, QByteArray(100000, 'z'), 1000);
        cAutoUpdate::sSetBaseAddress(server.url(QStringLiteral("/autoupdate/")));
        mGeneralSettings::sSavePrefs(atStartup ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                                     QStringLiteral("FALSE"));
        kyvtest::dialogs().nextMessageAnswers = {true};
        kyvtest::dialogs().nextSaveFiles = {folder_.filePath(QStringLiteral("next.zip"))};
        const auto stopDownload = qScopeGuard([] {
            if (wAutoUpdate *download = wAutoUpdate::openWindow())
                download->btnCancel->click();
        });

        wMain *main = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        if (!atStartup) {
            QVERIFY(kyvtest::makeActive(main));
            mMenu::instance()->item(QStringLiteral("FileCheckForUpdates"))->trigger();
        }
        wAutoUpdate *download = wAutoUpdate::openWindow();
        QVERIFY2(download, "the offer was not taken up");
        QVERIFY(QTest::qWaitForWindowExposed(download));
        // Laid over the middle of the main window, so that one of the two hides the other there.
        download->move(main->frameGeometry().center() - download->rect().center());
        const QPoint middle = main->frameGeometry().center();
        QTRY_VERIFY(download->frameGeometry().contains(middle));

        QTRY_VERIFY(download->isActiveWindow());
        // The window the X server has on top there, as a person sees it.
        QTRY_COMPARE(QApplication::topLevelAt(middle), download);
    }
};

KYV_TEST_MAIN(TestWindowStacking)
#include "tst_windowstacking.moc"

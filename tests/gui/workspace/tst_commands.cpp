/*
 * Drives every menu entry and main-toolbar item and checks from outside what each did: boxes, file
 * dialogs, URLs, printer requests, speech, clipboard writes, other windows and pane changes. Each
 * case starts from the same panes, no secret and a batch count of 7, with a new clipboard
 * recorder, and afterwards closes help and info windows. A local HTTP server answers the update
 * check with a page for the program's own version. Further cases check that the command tables
 * match the items, that refused commands show only their box and that a second request reuses its
 * window.
 */
#include "ClipboardRecorder.h"
#include "LocalHttpServer.h"
#include "RecordingSpeech.h"
#include "TestMain.h"
#include "UpdatePages.h"
#include "UrlRecorder.h"

#include "info/InfoDialog.h"
#include "info/wHelp.h"
#include "shell/StartupSteps.h"
#include "shell/cAutoUpdate.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/tbMain.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>

namespace {

// Set into the panes by init; observed reports a pane change whenever a pane no longer holds
// exactly this text.
const QString cipherText = QStringLiteral("QUJD+/9z+w==");
const QString clearText = QStringLiteral("clear words");
// The box each encrypt or decrypt command shows while the secret field is empty, as init leaves
// it.
const QString secretCheck = QStringLiteral(
    "Please Input a Shared Secret of 4-16 Characters before Proceeding ...");

// The visible windows of the program other than the main window.
QList<QWidget *> otherWindows()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The main window is left out by type and unnamed top-level widgets are skipped, so only
        // named program windows count.
        if (window->isVisible() && !qobject_cast<wMain *>(window)
            && !window->objectName().isEmpty())
            shown.append(window);
    }
    return shown;
}

// The one window that a command showed besides the main window; nullptr when there is not exactly
// one.
QWidget *shownWindow()
{
    const QList<QWidget *> shown = otherWindows();
    // Two shown windows give nullptr just as none do, so one window cannot be taken for another.
    return shown.size() == 1 ? shown.first() : nullptr;
}

void closeOtherWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Closes only wHelp and InfoDialog windows; other top-level widgets are left alone.
        if (qobject_cast<wHelp *>(window) || qobject_cast<InfoDialog *>(window)) {
            // Hidden first: a closing window that is not shown skips its transition.
            window->hide();
            window->close();
        }
    }
    // Delivers deferred deletions posted while closing, so a window deleted on close is gone
    // before the next case looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString feedbackAddress(const char *tail)
{
    // With tail "-feedback" this gives mailto, program name, ".m-", version, "-feedback" and the
    // host, all lowercased together, name and version included.
    return (QStringLiteral("mailto:") + mProgramInfo::GETpProgramName() + QStringLiteral(".m-")
            + mProgramInfo::GETpProgramVersion() + QLatin1String(tail)
            + QStringLiteral("@kyvan.example.com"))
        .toLower();
}

} // namespace

// Every menu entry and tool item the main window answers reaches its command.
class TestCommands : public QObject
{
    Q_OBJECT

private:
    // Collects text handed to speech; cleared in init and read through settled().
    kyvtest::RecordingSpeech spoken_;
    // Made new for every case; the clipboard is written only by the commands that copy.
    kyvtest::ClipboardRecorder *clipboard_ = nullptr;
    // Serves the update page; made in initTestCase and deleted in cleanupTestCase.
    kyvtest::LocalHttpServer *server_ = nullptr;
    wMain *window_ = nullptr;
    // Times the scripted printer answer was asked in this case; reset in init.
    int printerAsked_ = 0;

    // The menu route fails the case when no item has the name; the tool route triggers the toolbar
    // action of that object name, and an empty or unknown name goes through the toolbar's Action
    // signal with a throwaway action instead.
    void trigger(const QString &route, const QString &name)
    {
        if (route == QLatin1String("menu")) {
            QAction *item = mMenu::instance()->item(name);
            QVERIFY2(item, qPrintable(name));
            item->trigger();
        } else if (QAction *item = name.isEmpty() ? nullptr
                                                  : window_->tbMain1->findChild<QAction *>(name)) {
            item->trigger();
        } else {
            // A name that no item of the main toolbar bears.
            QAction stranger(name);
            // Given the same object name a found toolbar action carries, so only the name differs
            // from a real item.
            stranger.setObjectName(name);
            emit window_->tbMain1->Action(&stranger);
        }
    }

    // What the command did, as seen from outside the main window.
    QStringList observed(const kyvtest::UrlRecorder &mail, const kyvtest::UrlRecorder &web)
    {
        // Speech arrives from its thread through the event loop.
        const QStringList spoken = spoken_.settled();
        // Effects come in a fixed order by kind, one entry per occurrence, so an expected list
        // must follow this order exactly.
        QStringList seen;
        for (const QString &text : kyvtest::dialogs().explanations())
            seen.append(QStringLiteral("box:") + text);
        for (const QString &caption : std::as_const(kyvtest::dialogs().openCaptions))
            seen.append(QStringLiteral("open:") + caption);
        for (const QString &caption : std::as_const(kyvtest::dialogs().saveCaptions))
            seen.append(QStringLiteral("save:") + caption);
        // The query is removed, so mail subjects and bodies stay out of the comparison.
        for (const QUrl &url : mail.urls + web.urls)
            seen.append(QStringLiteral("url:") + url.toString(QUrl::RemoveQuery));
        for (int i = 0; i < printerAsked_; ++i)
            seen.append(QStringLiteral("printer"));
        for (const QString &text : spoken)
            seen.append(QStringLiteral("speech:") + text);
        // One entry per write, so a command that copies twice shows two.
        for (int i = 0; i < clipboard_->writes; ++i)
            seen.append(QStringLiteral("clipboard"));
        for (const QWidget *window : otherWindows())
            seen.append(QStringLiteral("window:") + window->objectName());
        // A pane change shows up for any command, including ones expected to do nothing.
        if (window_->edtCipherText->toPlainText() != cipherText)
            seen.append(QStringLiteral("cipher pane changed"));
        if (window_->edtClearText->toPlainText() != clearText)
            seen.append(QStringLiteral("clear pane changed"));
        return seen;
    }

private slots:
    void initTestCase()
    {
        // Pictures come from the source tree given at build time.
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        // Set here and again in init, since the refused-speech case switches to L.
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        server_ = new kyvtest::LocalHttpServer;
        // The page offers the running version itself with a download address on port 1;
        // FileCheckForUpdates is expected to end with the try-again box.
        server_->serve(kyvtest::updatePagePath(), 200,
                       kyvtest::updatePage(mProgramInfo::GETpProgramVersion(),
                                           QStringLiteral("http://127.0.0.1:1/u.zip")));
        // Points the update check at the local server; cleanupTestCase clears it again.
        cAutoUpdate::sSetBaseAddress(server_->url(QStringLiteral("/autoupdate/")));
        window_ = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    void cleanupTestCase()
    {
        cAutoUpdate::sSetBaseAddress(QString());
        delete server_;
    }

    void init()
    {
        // Every case starts the same: no recorded dialogs, platform M, panes with the fixed texts,
        // no secret and a batch count of 7, so a case can see whether a command reset it.
        kyvtest::dialogs().clear();
        printerAsked_ = 0;
        // Counts printer requests and answers each with false.
        kyvtest::dialogs().printerAnswer = [this](QPrinter &) {
            ++printerAsked_;
            return false;
        };
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        spoken_.clear();
        window_->edtCipherText->setPlainText(cipherText);
        window_->edtClearText->setPlainText(clearText);
        window_->edtSecret->clear();
        window_->pBatchCount = 7;
        // New per case, so writes counts only this case's copies.
        clipboard_ = new kyvtest::ClipboardRecorder;
    }

    void cleanup()
    {
        delete clipboard_;
        clipboard_ = nullptr;
        closeOtherWindows();
    }

    void commandReachesItsAction_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("name");
        // The exact effects observed must return, in its order; an empty list means nothing at all
        // happened.
        QTest::addColumn<QStringList>("effects");
        // Whether the command sets pBatchCount from 7 to 0.
        QTest::addColumn<bool>("batchReset");

        const QStringList secret{QStringLiteral("box:") + secretCheck};
        const QStringList nothing;
        const QString menu = QStringLiteral("menu");
        const QString tool = QStringLiteral("tool");
        auto row = [](const QString &route, const char *name, const QStringList &effects,
                      bool batchReset = false) {
            // Rows are named by route and item, e.g. "tool tooOpen"; batchReset defaults to false.
            QTest::addRow("%s %s", qPrintable(route), name)
                << route << QString::fromUtf8(name) << effects << batchReset;
        };

        row(menu, "OruPreferences", {QStringLiteral("window:wGeneralSettings")});
        row(menu, "FileCheckForUpdates",
            {QStringLiteral("box:Please Try Again at a Later Date ...")});
        row(menu, "HelpSendFeedback", {QStringLiteral("url:") + feedbackAddress("-feedback")});
        row(menu, "HelpVisitOurWebsite",
            {QStringLiteral("url:https://www.kyvan.example.com/kyvdecrypt/")});
        row(menu, "HelpAboutCipher", {QStringLiteral("window:wAbout")});
        row(menu, "HelpKyvDecryptHelp", {QStringLiteral("window:wHelp")});
        row(menu, "FileOpen", {QStringLiteral("open:Select Encrypted File")});
        row(menu, "FileSave", nothing);
        row(menu, "FilePrintClearText", {QStringLiteral("printer")});
        row(menu, "FileSpeakClearText", {QStringLiteral("speech:") + clearText});
        row(menu, "SendCopytoClipboard", {QStringLiteral("clipboard")});
        row(menu, "SendCopytoEmail", {QStringLiteral("url:mailto:message@kyvan.example.com")});
        // With no secret each encrypt and decrypt command stops at the secret box.
        row(menu, "EncryptionDecrypttheCipherText", secret);
        row(menu, "EncryptionEncrypttheClearText", secret);
        // Only the binary encrypt command resets the batch count, even though it too stops at the
        // secret box.
        row(menu, "EncryptionEncryptaBinaryFile", secret, true);
        row(menu, "EncryptionDecryptaBinaryFile", secret);
        // Served by the framework, not by the main window.
        row(menu, "FileMenu", nothing);
        row(menu, "EditSelectAll", nothing);

        row(tool, "tooOpen", {QStringLiteral("open:Select Encrypted File")});
        row(tool, "tooSave", nothing);
        row(tool, "tooSpeak", {QStringLiteral("speech:") + clearText});
        row(tool, "tooEncrypt", secret);
        row(tool, "tooEncryptB", secret, true);
        row(tool, "tooDecrypt", secret);
        row(tool, "tooDecryptB", secret);
        row(tool, "tooPrint", {QStringLiteral("printer")});
        row(tool, "tooHelp", {QStringLiteral("window:wHelp")});
        row(tool, "tooEmail", {QStringLiteral("url:mailto:message@kyvan.example.com")});
        row(tool, "tooClipboard", {QStringLiteral("clipboard")});
        row(tool, "tooSupport", {QStringLiteral("url:") + feedbackAddress("-support")});
        // Spacers, a wrong-case name, a name with a trailing space and an empty name must all do
        // nothing; the last three take the throwaway-action path in trigger.
        row(tool, "space1", nothing);
        row(tool, "space2", nothing);
        row(tool, "tooopen", nothing);
        row(tool, "tooOpen ", nothing);
        row(tool, "", nothing);
    }

    void commandReachesItsAction()
    {
        QFETCH(QString, route);
        QFETCH(QString, name);
        QFETCH(QStringList, effects);
        QFETCH(bool, batchReset);
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        kyvtest::UrlRecorder web(QStringLiteral("https"));

        // For copying commands the recorder runs the trigger and returns what was written, which
        // must be the cipher pane's text.
        if (effects.contains(QStringLiteral("clipboard")))
            QCOMPARE(clipboard_->run([&] { trigger(route, name); }), cipherText);
        else
            trigger(route, name);

        // 7 from init stays unless the row says the command resets it to 0.
        QCOMPARE(window_->pBatchCount, batchReset ? 0 : 7);
        const QStringList seen = observed(mail, web);
        // On failure the message lists everything seen, joined by " | ".
        QVERIFY2(seen == effects,
                 qPrintable(QStringLiteral("saw: ") + seen.join(QStringLiteral(" | "))));
    }

    // Every command item of the menu bar and every button of both toolbars runs a command,
    // and every row of the two windows' command tables names an item that exists.
    void itemsAndCommandTablesAgree()
    {
        // Each window reports its own mismatches as strings; all of them go into the failure
        // message.
        const QStringList mismatches = window_->routeMismatches()
                                       + wHelp::instance()->routeMismatches();
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    }

    // With a secret, the two text actions tell themselves apart by the pane they need.
    void textActionsNotSwapped_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        const QString clearNeeded = QStringLiteral("Please Enter Clear Text to Proceed ...");
        const QString cipherNeeded = QStringLiteral("Please Enter Encrypted Text to Proceed ...");
        QTest::newRow("menu encrypt") << "menu"
                                      << "EncryptionEncrypttheClearText" << clearNeeded;
        QTest::newRow("menu decrypt") << "menu"
                                      << "EncryptionDecrypttheCipherText" << cipherNeeded;
        QTest::newRow("tool encrypt") << "tool"
                                      << "tooEncrypt" << clearNeeded;
        QTest::newRow("tool decrypt") << "tool"
                                      << "tooDecrypt" << cipherNeeded;
    }

    void textActionsNotSwapped()
    {
        QFETCH(QString, route);
        QFETCH(QString, name);
        QFETCH(QString, box);
        // A secret passes the secret check and both panes are emptied, so each command stops at
        // the box naming the pane it reads; the encrypt commands must ask for clear text and the
        // decrypt commands for encrypted text.
        window_->edtSecret->setText(QStringLiteral("a secret"));
        window_->edtCipherText->clear();
        window_->edtClearText->clear();
        trigger(route, name);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{box});
    }

    // A command that refuses to run shows its box once, from the menu and from the toolbar,
    // and does nothing else.
    void refusedCommandShowsOnlyItsBox_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusedBy");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("box");
        const QString nothingToPrint = QStringLiteral("There is Nothing to Print ...");
        const QString noSpeech = QStringLiteral("Sorry: Speech is Not Supported on Linux ...");
        const QString noCipher = QStringLiteral("Please Enter Encrypted Text to Proceed ...");
        const QString information = QStringLiteral("INFORMATION:");
        const QString warning = QStringLiteral("WARNING:");
        // Each of the three refusals is listed for both routes, six rows named like "menu
        // FilePrintClearText".
        for (const char *route : {"menu", "tool"}) {
            const bool menu = QByteArray(route) == "menu";
            // Returns the row so the caller appends the last three columns.
            const auto row = [route](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", route, name)
                       << QString::fromLatin1(route) << QString::fromLatin1(name);
            };
            row(menu ? "FilePrintClearText" : "tooPrint")
                << QStringLiteral("empty clear pane") << information << nothingToPrint;
            // Speech is refused on platform L under a WARNING headline; the other two refusals are
            // INFORMATION.
            row(menu ? "FileSpeakClearText" : "tooSpeak")
                << QStringLiteral("platform L") << warning << noSpeech;
            row(menu ? "SendCopytoEmail" : "tooEmail")
                << QStringLiteral("empty cipher pane") << information << noCipher;
        }
    }

    void refusedCommandShowsOnlyItsBox()
    {
        QFETCH(QString, route);
        QFETCH(QString, name);
        QFETCH(QString, refusedBy);
        QFETCH(QString, headline);
        QFETCH(QString, box);
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        kyvtest::UrlRecorder web(QStringLiteral("https"));
        // Breaks one condition: an empty clear pane, an empty cipher pane, or platform L for any
        // other value.
        if (refusedBy == QLatin1String("empty clear pane"))
            window_->edtClearText->clear();
        else if (refusedBy == QLatin1String("empty cipher pane"))
            window_->edtCipherText->clear();
        else
            mCodeBaseGlv::SETpPlatform(QStringLiteral("L"));

        trigger(route, name);

        // Exactly one message, with the expected headline and text, and none of the other kinds of
        // effect.
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        QCOMPARE(kyvtest::dialogs().messages.first().headline, headline);
        QCOMPARE(kyvtest::dialogs().messages.first().explanation, box);
        QCOMPARE(spoken_.settled(), QStringList());
        QCOMPARE(printerAsked_, 0);
        QCOMPARE(mail.urls + web.urls, QList<QUrl>());
        QCOMPARE(clipboard_->writes, 0);
        QCOMPARE(otherWindows(), QList<QWidget *>());
    }

    void spacerClickDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("space1") << QStringLiteral("space1");
        QTest::newRow("space2") << QStringLiteral("space2");
    }

    void spacerClickDoesNothing()
    {
        QFETCH(QString, name);
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        kyvtest::UrlRecorder web(QStringLiteral("https"));
        QAction *spacer = window_->tbMain1->findChild<QAction *>(name);
        QVERIFY(spacer);
        // The widget the toolbar made for the spacer action; clicking it takes the path a real
        // click takes.
        QWidget *gap = window_->tbMain1->widgetForAction(spacer);
        QVERIFY(gap);
        QTest::mouseClick(gap, Qt::LeftButton);
        // Since init refills the panes, a pane change would show here as well.
        QCOMPARE(observed(mail, web), QStringList());
    }

    void secondRequestShowsTheSameWindow_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The same command twice, and help from the menu and then from the toolbar.
        QTest::newRow("preferences")
            << QStringLiteral("OruPreferences") << QStringLiteral("OruPreferences");
        QTest::newRow("about") << QStringLiteral("HelpAboutCipher")
                               << QStringLiteral("HelpAboutCipher");
        QTest::newRow("help, menu twice")
            << QStringLiteral("HelpKyvDecryptHelp") << QStringLiteral("HelpKyvDecryptHelp");
        QTest::newRow("help, menu then tool")
            << QStringLiteral("HelpKyvDecryptHelp") << QStringLiteral("tooHelp");
    }

    void secondRequestShowsTheSameWindow()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto route = [](const QString &name) {
            // Names starting with "too" are toolbar items; all others are menu items.
            return name.startsWith(QLatin1String("too")) ? QStringLiteral("tool")
                                                         : QStringLiteral("menu");
        };
        trigger(route(first), first);
        // QPointer turns null if the window is deleted, so the later check catches a window
        // destroyed by the second request.
        const QPointer<QWidget> window = shownWindow();
        QVERIFY(window);
        // Shown without being modal.
        QVERIFY(!window->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        // Lowered so the second request has to bring back a window already shown.
        window->lower();

        trigger(route(second), second);

        // A new window beside the old one would give shownWindow two windows and so nullptr; one
        // replacing it would null the pointer.
        QVERIFY(window);
        QCOMPARE(shownWindow(), window.data());
    }
};

// TestCommands is declared in this source, hence the moc include that follows.
KYV_TEST_MAIN(TestCommands)
#include "tst_commands.moc"

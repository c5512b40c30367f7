#include "workspace/wMain.h"

#include "info/wAbout.h"
#include "info/wGeneralSettings.h"
#include "shell/MailLinks.h"
#include "shell/UpdateCheck.h"
#include "workspace/mMenu.h"
#include "workspace/tbMain.h"

#include <QAction>
#include <QUrl>

namespace {

const QString programSite = QStringLiteral("https://www.kyvan.example.com/kyvdecrypt/");

// Shown without being modal, and brought to the front when it was open already.
void showInFront(QWidget *window)
{
    window->show();
    window->raise();
}

// Tool item names that no button of the main toolbar bears; their rows still serve a tool
// item that does.
QStringList toolItemsOffBar()
{
    return {QStringLiteral("tooSave"), QStringLiteral("tooEncrypt"), QStringLiteral("tooEncryptB"),
            QStringLiteral("tooEmail"), QStringLiteral("tooClipboard")};
}

} // namespace

// Menu rows in the order their items are bound. A tool item runs the handler of the menu
// item beside it: the toolbar's Help shows the help window as the menu's does, and both
// file encryptions start a new count of the batch.
CommandRoutes wMain::commandRoutes()
{
    using Route = CommandRoutes::Route;
    return CommandRoutes({
        Route{"OruPreferences", nullptr, [this] { OruPreferences_Action(); }},
        Route{"FileCheckForUpdates", nullptr, [this] { FileCheckForUpdates_Action(); }},
        Route{"HelpSendFeedback", nullptr, [this] { HelpSendFeedback_Action(); }},
        Route{"HelpVisitOurWebsite", nullptr, [this] { HelpVisitOurWebsite_Action(); }},
        Route{"HelpAboutCipher", nullptr, [this] { HelpAboutCipher_Action(); }},
        Route{"HelpKyvDecryptHelp", "tooHelp", [this] { HelpKyvDecryptHelp_Action(); }},
        Route{"FileOpen", "tooOpen", [this] { FileOpen_Action(); }},
        Route{"FileSave", "tooSave", [this] { FileSave_Action(); }},
        Route{"FilePrintClearText", "tooPrint", [this] { FilePrintClearText_Action(); }},
        Route{"FileSpeakClearText", "tooSpeak", [this] { FileSpeakClearText_Action(); }},
        Route{"SendCopytoClipboard", "tooClipboard", [this] { SendCopytoClipboard_Action(); }},
        Route{"SendCopytoEmail", "tooEmail", [this] { SendCopytoEmail_Action(); }},
        Route{"EncryptionDecrypttheCipherText", "tooDecrypt",
              [this] { EncryptionDecrypttheCipherText_Action(); }},
        Route{"EncryptionEncrypttheClearText", "tooEncrypt",
              [this] { EncryptionEncrypttheClearText_Action(); }},
        Route{"EncryptionEncryptaBinaryFile", "tooEncryptB",
              [this] { EncryptionEncryptaBinaryFile_Action(); }},
        Route{"EncryptionDecryptaBinaryFile", "tooDecryptB",
              [this] { EncryptionDecryptaBinaryFile_Action(); }},
        Route{nullptr, "tooSupport", [] { mCodebaseStd::sEmailSupport(); }},
    });
}

QStringList wMain::routeMismatches() const
{
    return commands_.mismatches(mMenu::instance()->windowCommands(), tbMain1->buttons(),
                                toolItemsOffBar());
}

void wMain::AddMenuHandlers()
{
    for (const CommandRoutes::Route &route : commands_.routes()) {
        if (!route.menuItem)
            continue;
        QAction *item = mMenu::instance()->item(QString::fromUtf8(route.menuItem));
        if (!item)
            continue; // verify() below reports it
        menuHandlers_.append(connect(item, &QAction::triggered, this, route.handler));
    }
    commands_.verify(mMenu::instance()->windowCommands(), tbMain1->buttons(), toolItemsOffBar());
}

// A closed window stops answering the menu at once, before it is deleted.
void wMain::removeMenuHandlers()
{
    for (const QMetaObject::Connection &connection : std::as_const(menuHandlers_))
        disconnect(connection);
    menuHandlers_.clear();
}

void wMain::tbMain1_Action(QAction *item)
{
    if (item)
        commands_.runToolItem(item->objectName());
}

bool wMain::OruPreferences_Action()
{
    showInFront(wGeneralSettings::instance());
    return true;
}

bool wMain::FileCheckForUpdates_Action()
{
    mCodebaseStd::sCheckForUpdates(true, this);
    return true;
}

bool wMain::HelpSendFeedback_Action()
{
    mCodebaseStd::sSendFeedback();
    return true;
}

bool wMain::HelpVisitOurWebsite_Action()
{
    mCodebaseStd::sOpenLink(QUrl(programSite));
    return true;
}

bool wMain::HelpAboutCipher_Action()
{
    showInFront(wAbout::instance());
    return true;
}

bool wMain::HelpKyvDecryptHelp_Action()
{
    sHelp();
    return true;
}

bool wMain::FileOpen_Action()
{
    sOpenFile();
    return true;
}

bool wMain::FileSave_Action()
{
    sSaveFile();
    return true;
}

bool wMain::FilePrintClearText_Action()
{
    sPrint();
    return true;
}

bool wMain::FileSpeakClearText_Action()
{
    sSpeak();
    return true;
}

bool wMain::SendCopytoClipboard_Action()
{
    sClipboard();
    return true;
}

bool wMain::SendCopytoEmail_Action()
{
    sEmail();
    return true;
}

bool wMain::EncryptionDecrypttheCipherText_Action()
{
    sDecrypt();
    return true;
}

bool wMain::EncryptionEncrypttheClearText_Action()
{
    sEncrypt();
    return true;
}

bool wMain::EncryptionEncryptaBinaryFile_Action()
{
    pBatchCount = 0;
    sEncryptBinaryFile(QString(), QString(), 0);
    return true;
}

bool wMain::EncryptionDecryptaBinaryFile_Action()
{
    sDecryptBinaryFile();
    return true;
}

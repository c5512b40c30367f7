/*
 * Routes menu items and toolbar clicks of the main window to its commands. Menu items are looked
 * up by name in the shared mMenu and connected through a table of member-function pointers. Each
 * connection is recorded so it can be cut when the window closes. Toolbar clicks arrive as an
 * action and are matched on its object name. Each menu handler returns true.
 */
#include "workspace/wMain.h"

#include "info/wAbout.h"
#include "info/wGeneralSettings.h"
#include "shell/MailLinks.h"
#include "shell/TextRule.h"
#include "shell/UpdateCheck.h"
#include "workspace/mMenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

namespace {

// Opened in the default browser by HelpVisitOurWebsite_Action.
const QString programSite = QStringLiteral("https://www.kyvan.example.com/kyvdecrypt/");

// Shown without being modal, and brought to the front when it was open already.
void showInFront(QWidget *window)
{
    // show() does nothing to a window that is already visible, so raise() is what brings it
    // forward.
    window->show();
    window->raise();
}

// The menu items the main window handles, in the order they are bound.
struct MenuBinding
{
    const char *name;
    // Every handler takes no arguments and returns bool, so one lambda shape can call any of them.
    bool (wMain::*handler)();
};

constexpr MenuBinding menuBindings[] = {
    {"OruPreferences", &wMain::OruPreferences_Action},
    {"FileCheckForUpdates", &wMain::FileCheckForUpdates_Action},
    {"HelpSendFeedback", &wMain::HelpSendFeedback_Action},
    {"HelpVisitOurWebsite", &wMain::HelpVisitOurWebsite_Action},
    {"HelpAboutCipher", &wMain::HelpAboutCipher_Action},
    {"HelpKyvDecryptHelp", &wMain::HelpKyvDecryptHelp_Action},
    {"FileOpen", &wMain::FileOpen_Action},
    {"FileSave", &wMain::FileSave_Action},
    {"FilePrintClearText", &wMain::FilePrintClearText_Action},
    {"FileSpeakClearText", &wMain::FileSpeakClearText_Action},
    {"SendCopytoClipboard", &wMain::SendCopytoClipboard_Action},
    {"SendCopytoEmail", &wMain::SendCopytoEmail_Action},
    {"EncryptionDecrypttheCipherText", &wMain::EncryptionDecrypttheCipherText_Action},
    {"EncryptionEncrypttheClearText", &wMain::EncryptionEncrypttheClearText_Action},
    {"EncryptionEncryptaBinaryFile", &wMain::EncryptionEncryptaBinaryFile_Action},
    {"EncryptionDecryptaBinaryFile", &wMain::EncryptionDecryptaBinaryFile_Action},
};

} // namespace

void wMain::AddMenuHandlers()
{
    for (const MenuBinding &binding : menuBindings) {
        QAction *item = mMenu::instance()->item(QString::fromUtf8(binding.name));
        // A name the menu does not hold is skipped, and that command stays unbound.
        if (!item)
            continue;
        const auto handler = binding.handler;
        // The member pointer is copied into the lambda, and the bool the handler returns is
        // dropped. Each call of AddMenuHandlers adds one more connection per item.
        menuHandlers_.append(connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); }));
    }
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
    if (!item)
        return;
    const QString name = item->objectName();
    // Names are compared through TextRule::equals; a name that matches none of the branches does
    // nothing.
    auto is = [&name](const char *itemName) { return TextRule::equals(name, QString::fromUtf8(itemName)); };
    if (is("tooOpen")) {
        sOpenFile();
    } else if (is("tooSave")) {
        sSaveFile();
    } else if (is("tooSpeak")) {
        sSpeak();
    } else if (is("tooEncrypt")) {
        sEncrypt();
    } else if (is("tooEncryptB")) {
        // An empty name makes sEncryptBinaryFile run as a single-file command with a file dialog;
        // the batch counter is reset first.
        pBatchCount = 0;
        sEncryptBinaryFile(QString(), QString(), 0);
    } else if (is("tooDecrypt")) {
        sDecrypt();
    } else if (is("tooDecryptB")) {
        sDecryptBinaryFile();
    } else if (is("tooPrint")) {
        sPrint();
    } else if (is("tooHelp")) {
        sHelp();
    } else if (is("tooEmail")) {
        sEmail();
    } else if (is("tooClipboard")) {
        sClipboard();
    } else if (is("tooSupport")) {
        // Support goes to the shared email routine rather than to a window command.
        mCodebaseStd::sEmailSupport();
    }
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
    QDesktopServices::openUrl(QUrl(programSite));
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
    // Takes the same single-file path as the tooEncryptB toolbar button.
    pBatchCount = 0;
    sEncryptBinaryFile(QString(), QString(), 0);
    return true;
}

bool wMain::EncryptionDecryptaBinaryFile_Action()
{
    sDecryptBinaryFile();
    return true;
}

#include "workspace/wMain.h"

#include "info/wHelp.h"
#include "shell/Logging.h"
#include "shell/MailLinks.h"
#include "shell/MessageBoxes.h"
#include "shell/SettingsFile.h"
#include "shell/Speech.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"
#include "shell/platform/Dialogs.h"
#include "workspace/TextPrinting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

const QString messageSubject = QStringLiteral("[ Encrypted Message via KyvDecrypt ]");

QString messageAddress()
{
    return QStringLiteral("message@") + mCodebaseStd::fMakerMailDomain();
}

// A new mail to the message address with the subject and body as given. Both
// are percent-encoded: the cipher text's "+", "/", "=" and line ends would
// otherwise reach the mail program altered or cut the link short.
QUrl messageLink(const QString &subject, const QString &body)
{
    const QString head = (QStringLiteral("mailto:") + messageAddress()).toLower();
    const QByteArray link = head.toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)
                            + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace

void wMain::sOpenFile()
{
    DialogBackend::OpenRequest request;
    request.caption = QStringLiteral("Select Encrypted File");
    request.prompt = QStringLiteral("KyvDecrypt Open");
    request.suggestedName = QStringLiteral("cipher");
    const QString path = Dialogs::openFileName(request);
    if (path.isEmpty())
        return;
    const auto warnCannotOpen = [] {
        mCodebaseStd::sDisplayWarningMessage(
            QStringLiteral("O1: An Error Occurred Opening Text Input Stream ..."));
    };
    SettingsFile::LineReader file;
    const IoOutcome<> opened = file.open(path, RegularFile::messageTextLimit);
    if (!opened) {
        qCWarning(lcKyvDecrypt).noquote()
            << "Message file" << path << "not read:" << opened.reason();
        warnCannotOpen();
        return;
    }
    file.readLine(); // the header line plays no part
    const QString messageLine = file.readLine();
    // Part of a message is no message: one that does not end within the bound is refused.
    if (file.lastLineCut()) {
        warnCannotOpen();
        return;
    }
    xMessage = mCodebaseStd::fParseXMLTypeFile(messageLine, QStringLiteral("xMessage"));
    edtCipherText->setPlainText(xMessage);
}

// Saving has no behaviour of its own: the command returns at once.
void wMain::sSaveFile() {}

void wMain::sPrint()
{
    TextPrinting::sPrintText(edtClearText->toPlainText(), edtClearText->font());
}

void wMain::sSpeak()
{
    // A command of its own, so the speech switch does not apply.
    mCodebaseStd::sSpeakUnlessRefused(edtClearText->toPlainText());
}

void wMain::sHelp()
{
    wHelp *window = wHelp::instance();
    window->show();
    window->raise();
}

void wMain::sEmail()
{
    if (TextRule::len(edtCipherText->toPlainText()) == 0) {
        mCodebaseStd::sDisplayInformationMessage(
            QStringLiteral("Please Enter Encrypted Text to Proceed ..."));
        return;
    }
    mCodebaseStd::sOpenLink(messageLink(messageSubject, edtCipherText->toPlainText()));
}

void wMain::sClipboard()
{
    QGuiApplication::clipboard()->setText(edtCipherText->toPlainText());
}

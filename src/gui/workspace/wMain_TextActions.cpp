/*
 * Carries the workspace window's text commands: the secret check, the cipher between the two
 * panes, the character count and the feedback rows. sEncrypt and sDecrypt differ only in the
 * panes, prompt, cipher and spoken text they hand to sCipherPaneText, which checks the secret
 * before the source text, clears the feedback list, then reports each step as a new row.
 */
#include "workspace/wMain.h"

#include "shell/MessageBoxes.h"
#include "shell/Speech.h"
#include "shell/TextCipher.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"
#include "shell/platform/Yield.h"
#include "workspace/SecretCheck.h"
#include "workspace/wMain_Work.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

bool wMain::fSecretCheck()
{
    if (SecretCheck::accepts(edtSecret->text()))
        return true;
    mCodebaseStd::sDisplayInformationMessage(SecretCheck::refusal());
    return false;
}

void wMain::sEncrypt()
{
    sCipherPaneText(edtClearText, edtCipherText,
                    QStringLiteral("Please Enter Clear Text to Proceed ..."),
                    mCodebaseStd::fEncryptZoneText, QStringLiteral("Encrypshun Complete"));
}

void wMain::sDecrypt()
{
    sCipherPaneText(edtCipherText, edtClearText,
                    QStringLiteral("Please Enter Encrypted Text to Proceed ..."),
                    mCodebaseStd::fDecryptZoneText, QStringLiteral("Decrypshun Complete"));
}

void wMain::sCipherPaneText(const QPlainTextEdit *from, QPlainTextEdit *to,
                            const QString &emptyPrompt, PaneCipher cipher,
                            const QString &completion)
{
    // Held for the whole call, so the events sUpdateFeedbackList lets in run while a close waits
    // for this action.
    const Work work(*this, Work::Quick);
    if (!fSecretCheck())
        return;
    // Tested after the secret, so an empty pane with a short secret shows only the secret's
    // refusal.
    if (from->toPlainText().isEmpty()) {
        mCodebaseStd::sDisplayInformationMessage(emptyPrompt);
        return;
    }
    lstFeedback->setRowCount(0);
    sUpdateFeedbackList(QStringLiteral("Starting ..."));
    // The pane's text goes through the cipher as its UTF-8 bytes; what comes back (Base64,
    // clear text, or the input itself after the cipher's failure rule) is UTF-8 as well.
    const QByteArray result = cipher(from->toPlainText().toUtf8(), edtSecret->text());
    to->setPlainText(QString::fromUtf8(result));
    sUpdateFeedbackList(QStringLiteral("Finished ..."));
    mCodebaseStd::sSpeakText_IfSet(completion);
    repaint();
}

void wMain::sCharCount()
{
    edtCharCount->setText(QString::number(TextRule::len(edtClearText->toPlainText())));
}

void wMain::sUpdateFeedbackList(const QString &message)
{
    const QString date = mCodebaseStd::fGetDateFromComputer();
    // Each message goes in as row 0, putting the newest on top; doEvents below lets the row show
    // before the work goes on.
    lstFeedback->insertRow(0);
    lstFeedback->setItem(0, 0, new QTableWidgetItem(date));
    lstFeedback->setItem(0, 1, new QTableWidgetItem(message));
    repaint();
    Yield::doEvents();
}

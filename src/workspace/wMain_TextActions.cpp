/*
 * Text commands of the main window. Both cipher commands check the secret and that their input box
 * is not empty, then clear the feedback list. They run the text cipher on UTF-8 bytes and put the
 * result in the other box. sUpdateFeedbackList puts each message, with its date, on top of the
 * list and lets events run so it shows during long work.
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
    // On refusal the user sees SecretCheck's own text, and the caller must stop.
    mCodebaseStd::sDisplayInformationMessage(SecretCheck::refusal());
    return false;
}

void wMain::sEncrypt()
{
    const Work work(*this, Work::Quick);
    if (!fSecretCheck())
        return;
    if (edtClearText->toPlainText().isEmpty()) {
        mCodebaseStd::sDisplayInformationMessage(QStringLiteral("Please Enter Clear Text to Proceed ..."));
        return;
    }
    lstFeedback->setRowCount(0);
    sUpdateFeedbackList(QStringLiteral("Starting ..."));
    // The clear text is encrypted as its UTF-8 bytes; what comes back (Base64, or the
    // clear text itself after the cipher's failure rule) is UTF-8 as well.
    const QByteArray cipher =
        mCodebaseStd::fEncryptZoneText(edtClearText->toPlainText().toUtf8(), edtSecret->text());
    edtCipherText->setPlainText(QString::fromUtf8(cipher));
    sUpdateFeedbackList(QStringLiteral("Finished ..."));
    mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Encrypshun Complete"));
    repaint();
}

void wMain::sDecrypt()
{
    const Work work(*this, Work::Quick);
    if (!fSecretCheck())
        return;
    if (edtCipherText->toPlainText().isEmpty()) {
        mCodebaseStd::sDisplayInformationMessage(QStringLiteral("Please Enter Encrypted Text to Proceed ..."));
        return;
    }
    lstFeedback->setRowCount(0);
    sUpdateFeedbackList(QStringLiteral("Starting ..."));
    const QByteArray clear =
        mCodebaseStd::fDecryptZoneText(edtCipherText->toPlainText().toUtf8(), edtSecret->text());
    // Bytes that are not valid UTF-8 become replacement characters in the clear text box.
    edtClearText->setPlainText(QString::fromUtf8(clear));
    sUpdateFeedbackList(QStringLiteral("Finished ..."));
    mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Decrypshun Complete"));
    repaint();
}

void wMain::sCharCount()
{
    edtCharCount->setText(QString::number(TextRule::len(edtClearText->toPlainText())));
}

void wMain::sUpdateFeedbackList(const QString &message)
{
    const QString date = mCodebaseStd::fGetDateFromComputer();
    // Row 0 is inserted every time, so the newest message is always on top.
    lstFeedback->insertRow(0);
    lstFeedback->setItem(0, 0, new QTableWidgetItem(date));
    lstFeedback->setItem(0, 1, new QTableWidgetItem(message));
    repaint();
    // Painting and handling events here lets each message appear while a long file action is still
    // running.
    Yield::doEvents();
}

#include "workspace/wMain.h"

#include "shell/TextRule.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void wMain::sEncrypt() {}

void wMain::sDecrypt() {}

void wMain::sCharCount()
{
    edtCharCount->setText(QString::number(TextRule::len(edtClearText->toPlainText())));
}

void wMain::sUpdateFeedbackList(const QString &) {}

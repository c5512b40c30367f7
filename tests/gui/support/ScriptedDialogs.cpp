/*
 * Installs itself as the dialog backend for its lifetime and answers each dialog from the queues
 * the test fills. It records captions, prompts and suggestions in the order the dialogs were
 * asked. Message boxes default to the action button and file dialogs to an empty name. The printer
 * dialog counts as cancelled unless printTo or printerAnswer sets an answer.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

namespace kyvtest {

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::setBackend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setBackend(nullptr);
}

bool ScriptedDialogs::showMessage(const Message &message)
{
    messages.append(message);
    if (whileMessageShown)
        whileMessageShown(message);
    // Each box uses up one queued answer; once the queue is empty, the answer is true.
    return nextMessageAnswers.isEmpty() ? true : nextMessageAnswers.takeFirst();
}

QString ScriptedDialogs::openFileName(const OpenRequest &request)
{
    openCaptions.append(request.caption);
    openPrompts.append(request.prompt);
    openSuggestions.append(request.suggestedName);
    return nextOpenFiles.isEmpty() ? QString() : nextOpenFiles.takeFirst();
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &suggestedPath)
{
    saveCaptions.append(caption);
    saveSuggestions.append(suggestedPath);
    return nextSaveFiles.isEmpty() ? QString() : nextSaveFiles.takeFirst();
}

bool ScriptedDialogs::setUpPrinter(QPrinter &printer)
{
    return printerAnswer ? printerAnswer(printer) : false;
}

void ScriptedDialogs::printTo(const QString &pdfPath, bool accept)
{
    printerAsked = 0;
    // pdfPath and accept are captured by value. The printer is set to PDF output even when accept
    // is false.
    printerAnswer = [this, pdfPath, accept](QPrinter &printer) {
        ++printerAsked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return accept;
    };
}

void ScriptedDialogs::clear()
{
    messages.clear();
    openCaptions.clear();
    openPrompts.clear();
    openSuggestions.clear();
    saveCaptions.clear();
    saveSuggestions.clear();
    nextOpenFiles.clear();
    nextSaveFiles.clear();
    // printerAnswer, printerAsked and whileMessageShown survive clear().
    nextMessageAnswers.clear();
}

QStringList ScriptedDialogs::explanations() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.explanation);
    return texts;
}

} // namespace kyvtest

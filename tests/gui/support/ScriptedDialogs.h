#pragma once

#include "shell/platform/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace kyvtest {

// Stands in for every modal dialog while it lives: records the message boxes and
// answers boxes, file and printer dialogs from queues the test fills (an empty queue cancels).
class ScriptedDialogs final : public DialogBackend
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    bool showMessage(const Message &message) override;
    QString openFileName(const OpenRequest &request) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath) override;
    bool setUpPrinter(QPrinter &printer) override;

    void clear();
    QStringList explanations() const;

    QList<Message> messages;
    QStringList openCaptions;
    QStringList openPrompts;
    QStringList openSuggestions;
    QStringList saveCaptions;
    QStringList saveSuggestions;
    QStringList nextOpenFiles;
    QStringList nextSaveFiles;
    // Answers boxes that have a cancel button: true presses the action button.
    // An empty queue presses the action button.
    QList<bool> nextMessageAnswers;
    // Answers the printer dialog; unset means the user cancelled.
    std::function<bool(QPrinter &)> printerAnswer;
    // The printer dialog answers with a PDF printer writing to the path (accepted),
    // or is cancelled; printerAsked counts the dialogs.
    void printTo(const QString &pdfPath, bool accept = true);
    int printerAsked = 0;
    // Runs while a message box would be up (for example to look at the dock badge).
    std::function<void(const Message &)> whileMessageShown;
};

} // namespace kyvtest

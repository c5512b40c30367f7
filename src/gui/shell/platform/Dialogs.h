#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Every modal dialog of the program goes through here, so that tests can script
// the answers and read what would have been shown without ever blocking.
class DialogBackend
{
public:
    enum class Icon { Note, Caution, Stop };

    // One modal box: a headline, an explanation and up to two buttons. An empty
    // cancel caption means the box has its action button only.
    struct Message
    {
        Icon icon = Icon::Note;
        QString headline;
        QString explanation;
        QString actionCaption;
        QString cancelCaption;
        QWidget *within = nullptr; // modal within this window; nullptr: the whole program
        // The explanation holds outside text (an update page's): shown exactly as written.
        bool explanationAsWritten = false;
    };

    // The dialog that picks a file to open.
    struct OpenRequest
    {
        QString caption;
        QString folder;        // empty: the dialog's own choice
        QString prompt;        // a line of text in the dialog, where it has room for one
        QString suggestedName; // the name preselected in the name field
    };

    virtual ~DialogBackend() = default;
    // True when the action button was pressed.
    virtual bool showMessage(const Message &message) = 0;
    // An empty result means the user cancelled.
    virtual QString openFileName(const OpenRequest &request) = 0;
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath) = 0;
    // True when the user accepted the printer dialog and the printer is set up.
    virtual bool setUpPrinter(QPrinter &printer) = 0;
};

namespace Dialogs {

DialogBackend &backend();
// Installs a replacement (tests); nullptr restores the Qt dialogs.
void setBackend(DialogBackend *replacement);

bool showMessage(const DialogBackend::Message &message);
QString openFileName(const QString &caption, const QString &folder = QString());
QString openFileName(const DialogBackend::OpenRequest &request);
QString saveFileName(const QString &caption, const QString &suggestedPath);
bool setUpPrinter(QPrinter &printer);

} // namespace Dialogs

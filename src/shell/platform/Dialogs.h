#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Every modal dialog of the program goes through here, so that tests can script
// the answers and read what would have been shown without ever blocking.
class DialogBackend
{
public:
    enum class Icon { Note, Caution };

    virtual ~DialogBackend() = default;
    virtual void showMessage(Icon icon, const QString &headline, const QString &explanation) = 0;
    // An empty result means the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder) = 0;
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath) = 0;
    // True when the user accepted the printer dialog and the printer is set up.
    virtual bool setUpPrinter(QPrinter &printer) = 0;
};

namespace Dialogs {

DialogBackend &backend();
// Installs a replacement (tests); nullptr restores the Qt dialogs.
void setBackend(DialogBackend *replacement);

void showMessage(DialogBackend::Icon icon, const QString &headline, const QString &explanation);
QString openFileName(const QString &caption, const QString &folder = QString());
QString saveFileName(const QString &caption, const QString &suggestedPath);
bool setUpPrinter(QPrinter &printer);

} // namespace Dialogs

/*
 * Base for the small info windows: a parentless dialog with only a title and a close box, fixed to
 * the design size its AnchorLayout is laid out against. The closed_ flag lets the instance()
 * accessors build a new window instead of handing back one that is closing.
 */
#include "info/InfoDialog.h"

#include "shell/platform/AnchorLayout.h"

#include <QCloseEvent>
#include <QKeyEvent>

InfoDialog::InfoDialog(const QString &title, const QSize &size)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , anchors_(new AnchorLayout(size, this))
{
    // The window is deleted after it closes, which is why the callers keep it behind a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setFixedSize(size);
}

void InfoDialog::done(int result)
{
    // Set before QDialog::done, so an instance() call during the close already sees the window as
    // closed.
    closed_ = true;
    QDialog::done(result);
}

void InfoDialog::keyPressEvent(QKeyEvent *event)
{
    // No button of these windows is the cancel button.
    const bool cancelKey = event->key() == Qt::Key_Escape
                           || (event->modifiers() == Qt::ControlModifier
                               && event->key() == Qt::Key_Period);
    if (cancelKey) {
        // Ignored so that QDialog does not close the window on these keys.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InfoDialog::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // A refused close leaves closed_ false.
    if (event->isAccepted())
        closed_ = true;
}

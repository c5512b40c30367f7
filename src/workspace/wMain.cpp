/*
 * Keeps one main window at a time: instance() makes and shows it when none exists, the window
 * deletes itself on close, and closing it quits the application.
 */
#include "workspace/wMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace {
QPointer<wMain> openWindow;
}

wMain *wMain::instance()
{
    // The QPointer turns null once a closed window is deleted, so the next call builds a new one.
    if (!openWindow) {
        openWindow = new wMain;
        openWindow->show();
    }
    return openWindow;
}

wMain::wMain()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("wMain"));
    setWindowTitle(QStringLiteral("KyvDecrypt"));
    resize(840, 500);
}

void wMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    QApplication::quit();
}

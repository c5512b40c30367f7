#include "shell/platform/WindowContent.h"

#include <QLayout>
#include <QMainWindow>

namespace WindowContent {

QRect geometry(const QMainWindow *window)
{
    const QWidget *content = window->centralWidget();
    return QRect(window->geometry().topLeft(), content ? content->size() : window->size());
}

void setGeometry(QMainWindow *window, const QRect &geometry)
{
    // Lay the window out once at its present size, so that the room taken by the
    // menu bar and the toolbar is known before the window is first shown.
    window->ensurePolished();
    if (QLayout *layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QWidget *content = window->centralWidget();
    const QSize around = content ? window->size() - content->size() : QSize(0, 0);
    window->setGeometry(QRect(geometry.topLeft(), geometry.size() + around));
}

} // namespace WindowContent

/*
 * Grabs the window-relative area of the widget, widened by margin on each side, as RGB32. A 100×20
 * widget at (10,5) with margin 2 gives (8,3), 104×24.
 */
#include "OnScreen.h"

#include <QScreen>
#include <QWidget>

namespace kyvtest {

QImage onScreen(const QWidget *widget, int margin)
{
    const QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(-margin, -margin)),
                     widget->size() + QSize(2 * margin, 2 * margin));
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace kyvtest

/*
 * Builds a mouse-reason context-menu event at the widget-local point and its global position, then
 * delivers it synchronously.
 */
#include "ContextClick.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QWidget>

namespace kyvtest {

void contextClick(QWidget *widget, const QPoint &at)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &click);
}

} // namespace kyvtest

#pragma once

class QPoint;
class QWidget;

namespace kyvtest {

// A right-click as X11 delivers it: a context-menu event at the point, passed on
// to the parents while nobody takes it. QTest's widget clicks bring none.
void contextClick(QWidget *widget, const QPoint &at);

} // namespace kyvtest

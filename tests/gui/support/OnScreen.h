#pragma once

#include <QImage>

class QWidget;

namespace kyvtest {

// What the screen shows of a widget and of margin pixels around it, read from its window
// on the display: drawing as the user sees it, not as the widget would paint itself.
QImage onScreen(const QWidget *widget, int margin = 0);

} // namespace kyvtest

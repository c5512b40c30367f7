#pragma once

class QWidget;

namespace kyvtest {

// Shows the window and makes it the active one, asking once: the test program has the
// display to itself. False when it is not shown or does not become active in time.
bool makeActive(QWidget *window);

} // namespace kyvtest

#pragma once

class QWidget;

namespace kyvtest {

// Shows the window and makes it the active one, asking again while another test
// program on the same display takes the focus away; false when it never becomes active.
bool makeActive(QWidget *window);

} // namespace kyvtest

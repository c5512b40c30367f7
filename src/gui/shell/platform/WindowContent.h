#pragma once

#include <QRect>

class QMainWindow;

// A main window's geometry as the program keeps it: the place is the window's
// top-left corner (the frame excluded), the size is that of its content area, the
// central widget below the menu bar and the toolbar.
namespace WindowContent {

QRect geometry(const QMainWindow *window);
// Places the window and sizes it so that its content area gets the given size.
void setGeometry(QMainWindow *window, const QRect &geometry);

} // namespace WindowContent

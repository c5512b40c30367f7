#pragma once

#include <QString>
#include <QStringList>

class wMain;

namespace kyvtest {

// The open main window, shown, with empty panes, secret, lists and batch count.
wMain *freshMainWindow();
// Runs a menu item of the menu bar by its name; false when there is none.
bool trigger(const QString &itemName);
// A row "earlier" on top of the feedback list, as an earlier action leaves one.
void addEarlierRow(wMain *window);
// The messages of the feedback list, top (newest) first.
QStringList feedback(const wMain *window);
// The files of the drop list's rows, top first.
QStringList dropped(const wMain *window);

} // namespace kyvtest

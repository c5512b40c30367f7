#pragma once

#include <QString>

// Windows of any program as the window manager holds them, and the requests a desktop sends
// them through it, the way its task bar and a window's close box do. Windows are named by
// their X id as xdotool gives it; each call talks to the X server over a connection of its
// own.
namespace kyvtest {

// On screen as a window in use: mapped, in the normal state, not hidden.
bool shownNormally(const QString &window);
// Minimised (the iconic state); false too when the window's state cannot be read.
bool minimised(const QString &window);

// The window manager is asked to minimise the window (WM_CHANGE_STATE).
bool askToMinimise(const QString &window);
// The window manager is asked to close the window (_NET_CLOSE_WINDOW), as its close box
// does: it sends the window's program the close request (WM_DELETE_WINDOW).
bool askToClose(const QString &window);

} // namespace kyvtest

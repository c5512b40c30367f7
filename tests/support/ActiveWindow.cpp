/*
 * Shows the widget, waits until it is exposed, then raises and activates it up to ten times,
 * waiting a second each time.
 */
#include "ActiveWindow.h"

#include <QTest>
#include <QWidget>

namespace kyvtest {

bool makeActive(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        window->raise();
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 1000))
            return true;
    }
    return false;
}

} // namespace kyvtest

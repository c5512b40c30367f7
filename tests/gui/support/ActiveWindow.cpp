/*
 * Shows, raises and activates a window, waiting first until it is exposed and then until it is
 * active.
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
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace kyvtest

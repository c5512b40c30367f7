/*
 * Lets a long loop yield its thread, or handle pending events when an application exists.
 */
#include "shell/platform/Yield.h"

#include <QCoreApplication>
#include <QThread>

namespace Yield {

void backgroundTurn()
{
    QThread::yieldCurrentThread();
}

void doEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace Yield

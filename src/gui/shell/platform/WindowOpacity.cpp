/*
 * Maps window opacity onto Qt's own: preparing only checks that there is a window, and setting
 * throws for a null one.
 */
#include "shell/platform/WindowOpacity.h"

#include "shell/Exceptions.h"

#include <QWidget>

bool MakeTransparentMBS(QWidget *window)
{
    // Qt windows take an opacity without preparation.
    return window != nullptr;
}

void TransparencyMBS(QWidget *window, float opacity)
{
    if (!window)
        throw NilObjectException("no window for the opacity");
    // Qt's opacity is a double from 0.0 to 1.0.
    window->setWindowOpacity(double(opacity));
}

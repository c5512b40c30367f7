/*
 * Turns a saved help window record into the one the window opens with, bounding each value on its
 * own.
 */
#include "info/HelpWindowGeometry.h"

#include "shell/SavedTransparency.h"

namespace {

constexpr qint32 minLeft = 25;
constexpr qint32 minTop = 60;

qint32 atLeast(qint32 value, qint32 minimum)
{
    return value < minimum ? minimum : value;
}

} // namespace

HelpWindowGeometry fRestoredHelpGeometry(const HelpWindowGeometry &saved)
{
    HelpWindowGeometry restored;
    // Raised to the least size first, then capped: a saved height of 100 gives 495, and one of
    // 40000 gives 32000.
    restored.height = qMin(atLeast(saved.height, HelpWindowGeometry::minHeight),
                           HelpWindowGeometry::maxSize);
    restored.width = qMin(atLeast(saved.width, HelpWindowGeometry::minWidth),
                          HelpWindowGeometry::maxSize);
    restored.top = atLeast(saved.top, minTop);
    restored.left = atLeast(saved.left, minLeft);
    restored.transparency = SavedTransparency::restored(saved.transparency);
    return restored;
}

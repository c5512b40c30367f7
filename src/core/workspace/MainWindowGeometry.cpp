/*
 * Clamps a saved main-window record into the allowed size range and moves a corner that lies too
 * near the screen's origin, leaving the transparency rule to SavedTransparency.
 */
#include "workspace/MainWindowGeometry.h"

namespace MainWindowGeometry {
namespace {
constexpr qint32 nearestLeft = 45;
constexpr qint32 nearestTop = 120;
} // namespace

QRect restoredGeometry(qint32 height, qint32 width, qint32 left, qint32 top)
{
    const qint32 restoredHeight = qBound(minimumSize.height(), height, maximumSize.height());
    const qint32 restoredWidth = qBound(minimumSize.width(), width, maximumSize.width());
    // Example: left 10 becomes 45 and top 0 becomes 120, while left -300 and top 500 stay as
    // given.
    const qint32 restoredLeft = left >= 0 && left < nearestLeft ? nearestLeft : left;
    const qint32 restoredTop = top >= 0 && top < nearestTop ? nearestTop : top;
    return QRect(restoredLeft, restoredTop, restoredWidth, restoredHeight);
}

bool transparencyNeedsReset(qint32 transparency)
{
    return SavedTransparency::needsReset(transparency);
}

} // namespace MainWindowGeometry

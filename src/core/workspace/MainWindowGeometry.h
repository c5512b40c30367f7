#pragma once

#include "shell/SavedTransparency.h"

#include <QRect>
#include <QSize>
#include <QtGlobal>

// How the main window comes back from its saved geometry record: too small a size
// becomes the minimum (too large a one the maximum), a place too close to the screen's top-left
// corner is moved clear of it (negative places, on a screen left of or above the main one, stay),
// and the transparency as SavedTransparency restores it.
namespace MainWindowGeometry {

inline constexpr QSize minimumSize{840, 400};
inline constexpr QSize designSize{840, 500};
inline constexpr QSize maximumSize{32000, 32000};

// The content area's place and size: left, top, width, height.
QRect restoredGeometry(qint32 height, qint32 width, qint32 left, qint32 top);
bool transparencyNeedsReset(qint32 transparency);
inline constexpr qint32 opaque = SavedTransparency::opaque;

} // namespace MainWindowGeometry

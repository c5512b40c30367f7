#pragma once

#include <QtGlobal>

// How a window's saved transparency comes back: 10 or less (the slider's lowest value, and
// what a record that was never saved reads) stands for none saved, and the window opens
// fully opaque; any other value is handed on as saved.
namespace SavedTransparency {

inline constexpr qint32 opaque = 100;

bool needsReset(qint32 saved);
qint32 restored(qint32 saved);

} // namespace SavedTransparency

/*
 * A saved value of 10 or less, 0 included, comes back as opaque (100).
 */
#include "shell/SavedTransparency.h"

namespace SavedTransparency {

bool needsReset(qint32 saved)
{
    return saved <= 10;
}

qint32 restored(qint32 saved)
{
    return needsReset(saved) ? opaque : saved;
}

} // namespace SavedTransparency

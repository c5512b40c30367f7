#pragma once

#include <QtGlobal>

// The help window's size, place and transparency, as its geometry record holds them, and
// what the window opens with given that record: never smaller than its laid-out size nor
// larger than 32000, never left of 25 or above 60, and the transparency as
// SavedTransparency restores it.
struct HelpWindowGeometry
{
    static constexpr qint32 minWidth = 461;
    static constexpr qint32 minHeight = 495;
    static constexpr qint32 maxSize = 32000;

    qint32 height = 0;
    qint32 width = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 transparency = 0;
};

HelpWindowGeometry fRestoredHelpGeometry(const HelpWindowGeometry &saved);

#pragma once

#include "shell/platform/WindowServer.h"

// The window server of this platform: a transition animates the real window.
// A flip or cube closes the window to a line about its middle and opens it
// again (across for left and right, top to bottom for up and down); a fade
// takes its opacity down and back. It steps once a frame of the window's screen, timed
// against a clock over the whole duration, and each step reaches the display before the
// next although the program is held meanwhile. A window that cannot be animated gets no
// transition: none at all, hidden, not a window of its own, already in a transition,
// wholly off the screens, or on a platform without a real screen (offscreen).
class AnimatingWindowServer final : public WindowServerBackend
{
public:
    std::unique_ptr<CGSTransitionMBS> newTransition(
        const CGSTransitionRequestMBS &request) override;

    static bool hasRealScreen();
};

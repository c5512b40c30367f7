#pragma once

// The two ways a long loop lets the rest of the program run.
namespace Yield {

// Lets other threads run (speech threads); handles no user-interface event.
void backgroundTurn();

// Handles pending user-interface events once (redraws, typing, drops).
void doEvents();

} // namespace Yield

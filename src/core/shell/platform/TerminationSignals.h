#pragma once

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a logout) end the program cleanly instead
// of killing it on the spot: the signal is taken at the event loop's next turn, a long
// file action stops at its next chunk and discards its output as on a cancel, every
// event loop ends, those of open boxes included, and once the program has cleaned up,
// the signal itself ends it, so the parent (a shell, a session manager) learns how it
// ended. SIGXFSZ is ignored, so a write past a file size limit fails and is reported
// like any other failed write. A signal ignored at start (nohup, a script's background job)
// stays ignored.
namespace TerminationSignals {

// Takes the signals from now on. Needs the application object; a second call does nothing.
void install();

// A termination signal has come: work in progress stops at its next chance. Like the two
// below, also sees a signal that came while no event loop ran.
bool received();

// 128 + the signal's number, as shells report a program that a signal ended, for the
// event loops to end with; 0 while none came.
int exitStatus();

// Ends the process by the termination signal that came, with the signal's default action
// back; returns when none came. The last step of the program, after every clean-up.
void endBySignal();

} // namespace TerminationSignals

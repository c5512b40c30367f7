#pragma once

// The start-up routines that fill the shell's globals, in the order start-up runs them.
namespace mCodebaseStd {

// The two settings-file paths in the user's configuration folder (created when
// missing); NilObjectException when there is no such folder to be had.
void sSetFileNameConstants();
// The main screen's size; NilObjectException without a screen.
void sSetMainScreenResolution();
// "M" in this build.
void sSetPlatformVariable();

} // namespace mCodebaseStd

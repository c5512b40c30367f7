#pragma once

#include <QString>

// The two switches, "TRUE" or "FALSE" as text, and their settings file.
namespace mGeneralSettings {

// Both switches "TRUE", then the file's two lines; a first run writes the file, and so
// does a run that cannot read it (the reason is logged).
void sLoadPrefs();
// Stores both switches, then rewrites the file; the new values stay in effect
// even when the file cannot be written (the error is raised all the same).
void sSavePrefs(const QString &updateAtStartup, const QString &useSpeech);
QString GETpUpdateAtStartup();
QString GETpUseSpeech();

// Back to the empty switches the program starts with (tests).
void resetAll();

} // namespace mGeneralSettings

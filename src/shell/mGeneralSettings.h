#pragma once

#include <QString>

// The two switches, "TRUE" or "FALSE" as text, and their settings file.
namespace mGeneralSettings {

void sLoadPrefs();
void sSavePrefs(const QString &updateAtStartup, const QString &useSpeech);
QString GETpUpdateAtStartup();
QString GETpUseSpeech();

} // namespace mGeneralSettings

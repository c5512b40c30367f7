#include "shell/mGeneralSettings.h"

// Placeholder until the settings file is built.
namespace mGeneralSettings {
namespace {
QString pUpdateAtStartup;
QString pUseSpeech;
} // namespace

void sLoadPrefs() {}
void sSavePrefs(const QString &updateAtStartup, const QString &useSpeech)
{
    pUpdateAtStartup = updateAtStartup;
    pUseSpeech = useSpeech;
}
QString GETpUpdateAtStartup() { return pUpdateAtStartup; }
QString GETpUseSpeech() { return pUseSpeech; }

} // namespace mGeneralSettings

#include "shell/mScreenSettings.h"

// Placeholder until the settings file is built.
namespace mScreenSettings {
namespace {
qint32 pWinTransp = 0;
qint32 hWinTransp = 0;
} // namespace

void sLoadPrefs() {}
void sSavePrefs(const QString &, qint32, qint32, qint32, qint32, qint32) {}
qint32 GETpWinHeight() { return 0; }
qint32 GETpWinWidth() { return 0; }
qint32 GETpWinLeft() { return 0; }
qint32 GETpWinTop() { return 0; }
qint32 GETpWinTransp() { return pWinTransp; }
void SETpWinTransp(qint32 value) { pWinTransp = value; }
qint32 GEThWinHeight() { return 0; }
qint32 GEThWinWidth() { return 0; }
qint32 GEThWinLeft() { return 0; }
qint32 GEThWinTop() { return 0; }
qint32 GEThWinTransp() { return hWinTransp; }
void SEThWinTransp(qint32 value) { hWinTransp = value; }

} // namespace mScreenSettings

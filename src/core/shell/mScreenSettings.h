#pragma once

#include <QString>
#include <QtGlobal>

// The geometry records of the main window ("wMain") and the help window ("wHelp").
// The module stores the numbers as given; the windows apply their own rules.
namespace mScreenSettings {

// The file's ten lines, when there is a readable file; otherwise all stay as they are,
// and a file that is there but cannot be read is logged.
void sLoadPrefs();
// Stores the five numbers in the named window's group, then rewrites the whole
// file; the new values stay in memory even when the file cannot be written
// (the error is raised all the same).
void sSavePrefs(const QString &windowName, qint32 height, qint32 width, qint32 left, qint32 top,
                qint32 transparency);

qint32 GETpWinHeight();
qint32 GETpWinWidth();
qint32 GETpWinLeft();
qint32 GETpWinTop();
qint32 GETpWinTransp();
void SETpWinTransp(qint32 value);

qint32 GEThWinHeight();
qint32 GEThWinWidth();
qint32 GEThWinLeft();
qint32 GEThWinTop();
qint32 GEThWinTransp();
void SEThWinTransp(qint32 value);

// Back to all ten values 0, as at program start (tests).
void resetAll();

} // namespace mScreenSettings

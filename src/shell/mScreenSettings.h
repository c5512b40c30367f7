#pragma once

#include <QString>
#include <QtGlobal>

// The geometry records of the main window ("wMain") and the help window ("wHelp").
namespace mScreenSettings {

void sLoadPrefs();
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

} // namespace mScreenSettings

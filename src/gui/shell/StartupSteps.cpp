/*
 * Fills the shell's globals at start-up: the two settings-file paths, the primary screen's size
 * and the platform code. A missing configuration folder or screen throws NilObjectException before
 * its global is set.
 */
#include "shell/StartupSteps.h"

#include "shell/Exceptions.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace mCodebaseStd {
namespace {

QString preferencesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    // A fresh account has no configuration folder yet; only one that cannot be had is missing.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw NilObjectException("no preferences folder");
    // Absolute and ending in a slash, so a file name is simply appended. Example: folder F and
    // program name Abc give F/Abc_2_ScreenSettings.ini.
    return QDir(folder).absolutePath() + QLatin1Char('/');
}

QScreen *mainScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        throw NilObjectException("no main screen");
    return screen;
}

} // namespace

void sSetFileNameConstants()
{
    // The folder is looked up, and created if needed, once for each of the two files.
    mCodeBaseGlv::SETpScreenSettingsFileName(preferencesFolder() + mProgramInfo::GETpProgramName()
                                             + QStringLiteral("_2_ScreenSettings.ini"));
    mCodeBaseGlv::SETpGeneralSettingsFileName(preferencesFolder() + mProgramInfo::GETpProgramName()
                                              + QStringLiteral("_2_GeneralSettings.ini"));
}

void sSetMainScreenResolution()
{
    // The whole screen's geometry, not its available area.
    mCodeBaseGlv::SETpMainScreenHeight(mainScreen()->geometry().height());
    mCodeBaseGlv::SETpMainScreenWidth(mainScreen()->geometry().width());
}

void sSetPlatformVariable()
{
    mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
}

} // namespace mCodebaseStd

#pragma once

#include <QString>
#include <QtGlobal>

// The shell's shared globals, read and written only through these routines.
namespace mCodeBaseGlv {

QString GETpGeneralSettingsFileName();
void SETpGeneralSettingsFileName(const QString &value);
QString GETpScreenSettingsFileName();
void SETpScreenSettingsFileName(const QString &value);
// "M" in this build; "L" selects the Linux layout variants; anything else neither.
QString GETpPlatform();
void SETpPlatform(const QString &value);
// Whether the platform code is the given one, by the program's comparison rule.
bool fPlatformIs(const QString &code);
qint32 GETpMainScreenWidth();
void SETpMainScreenWidth(qint32 value);
qint32 GETpMainScreenHeight();
void SETpMainScreenHeight(qint32 value);
// Read by speech threads while the user-interface thread may write it: each
// read and write is whole.
QString GETpSpeechText();
void SETpSpeechText(const QString &value);

// Back to the values the program starts with (tests start each case from there).
void resetAll();

} // namespace mCodeBaseGlv

/*
 * Keeps the shell's process-wide settings file names, platform code, main screen size and speech
 * text in variables private to this file, reached only through getter and setter pairs. Only the
 * speech text is guarded by a mutex; the others are plain reads and writes.
 */
#include "shell/mCodeBaseGlv.h"

#include "shell/TextRule.h"

#include <QMutex>
#include <QMutexLocker>

namespace mCodeBaseGlv {
namespace {
QString pGeneralSettingsFileName;
QString pScreenSettingsFileName;
QString pPlatform;
qint32 pMainScreenWidth = 0;
qint32 pMainScreenHeight = 0;
QString pSpeechText;
QMutex speechTextMutex;
} // namespace

QString GETpGeneralSettingsFileName()
{
    return pGeneralSettingsFileName;
}
void SETpGeneralSettingsFileName(const QString &value)
{
    pGeneralSettingsFileName = value;
}
QString GETpScreenSettingsFileName()
{
    return pScreenSettingsFileName;
}
void SETpScreenSettingsFileName(const QString &value)
{
    pScreenSettingsFileName = value;
}
QString GETpPlatform()
{
    return pPlatform;
}
void SETpPlatform(const QString &value)
{
    pPlatform = value;
}
// Compares with TextRule::equals rather than operator==, so the answer follows that rule.
bool fPlatformIs(const QString &code)
{
    return TextRule::equals(pPlatform, code);
}
qint32 GETpMainScreenWidth()
{
    return pMainScreenWidth;
}
void SETpMainScreenWidth(qint32 value)
{
    pMainScreenWidth = value;
}
qint32 GETpMainScreenHeight()
{
    return pMainScreenHeight;
}
void SETpMainScreenHeight(qint32 value)
{
    pMainScreenHeight = value;
}

QString GETpSpeechText()
{
    QMutexLocker lock(&speechTextMutex);
    return pSpeechText;
}

void SETpSpeechText(const QString &value)
{
    QMutexLocker lock(&speechTextMutex);
    pSpeechText = value;
}

void resetAll()
{
    pGeneralSettingsFileName.clear();
    pScreenSettingsFileName.clear();
    pPlatform.clear();
    pMainScreenWidth = 0;
    pMainScreenHeight = 0;
    // Goes through the setter so that the clear takes the speech mutex like any other write.
    SETpSpeechText(QString());
}

} // namespace mCodeBaseGlv

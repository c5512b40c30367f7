#include "shell/mGeneralSettings.h"

#include "shell/SettingsFile.h"
#include "shell/TextRoutines.h"
#include "shell/mCodeBaseGlv.h"

namespace mGeneralSettings {
namespace {

// Empty until the load: every reader tests for "TRUE", so both count as off.
QString pUpdateAtStartup;
QString pUseSpeech;

const QString updateElement = QStringLiteral("pUpdateAtStartup");
const QString speechElement = QStringLiteral("pUseSpeech");

} // namespace

void sLoadPrefs()
{
    pUpdateAtStartup = QStringLiteral("TRUE");
    pUseSpeech = QStringLiteral("TRUE");

    const QString path = mCodeBaseGlv::GETpGeneralSettingsFileName();
    SettingsFile::LineReader file;
    if (const IoOutcome<> opened = file.open(path); !opened) {
        // An unreadable file is replaced by the defaults, as a missing one is written.
        SettingsFile::logUnread(path, opened);
        sSavePrefs(pUpdateAtStartup, pUseSpeech);
        return;
    }
    // Each line is searched only for its own element, whatever it holds.
    pUpdateAtStartup = mCodebaseStd::fParseXMLTypeFile(file.readLine(), updateElement);
    pUseSpeech = mCodebaseStd::fParseXMLTypeFile(file.readLine(), speechElement);
}

void sSavePrefs(const QString &updateAtStartup, const QString &useSpeech)
{
    pUpdateAtStartup = updateAtStartup;
    pUseSpeech = useSpeech;
    SettingsFile::writeLines(mCodeBaseGlv::GETpGeneralSettingsFileName(),
                             {SettingsFile::elementLine(updateElement, pUpdateAtStartup),
                              SettingsFile::elementLine(speechElement, pUseSpeech)});
}

QString GETpUpdateAtStartup()
{
    return pUpdateAtStartup;
}

QString GETpUseSpeech()
{
    return pUseSpeech;
}

void resetAll()
{
    pUpdateAtStartup.clear();
    pUseSpeech.clear();
}

} // namespace mGeneralSettings

/*
 * Three entry points, all ending in sSpeakText. sSpeakText stores the text in a shared global and
 * starts a new tSpeechThread. The speech switch and the platform refusal are the only gates before
 * it.
 */
#include "shell/Speech.h"

#include "shell/MessageBoxes.h"
#include "shell/SpeechRefusal.h"
#include "shell/TextRule.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/tSpeechThread.h"

namespace mCodebaseStd {

void sSpeakText_IfSet(const QString &text)
{
    if (!TextRule::equals(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE")))
        return;
    sSpeakText(text);
}

void sSpeakText(const QString &text)
{
    mCodeBaseGlv::SETpSpeechText(text);
    auto *thread = new tSpeechThread;
    // Speech threads run above normal priority, so a confirmation follows its action closely.
    thread->start(QThread::HighPriority);
}

void sSpeakUnlessRefused(const QString &text)
{
    const QString refusal = SpeechRefusal::refusalOn(mCodeBaseGlv::GETpPlatform());
    // An empty refusal means speech is allowed on this platform.
    if (!refusal.isEmpty()) {
        sDisplayWarningMessage(refusal);
        return;
    }
    sSpeakText(text);
}

} // namespace mCodebaseStd

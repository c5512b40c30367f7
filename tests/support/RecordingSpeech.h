#pragma once

#include "shell/platform/SpeechOutput.h"

#include <QList>
#include <QStringList>

namespace kyvtest {

// Takes the synthesizer's place while it lives and keeps what would have been spoken.
class RecordingSpeech final : public SpeechBackend
{
public:
    RecordingSpeech();
    ~RecordingSpeech() override;

    void speak(const QString &text, bool interrupt) override;

    // What was spoken once every speech thread started so far has finished.
    QStringList settled();
    void clear();

    QStringList texts;
    QList<bool> interrupts;
    // Every text arrived on the user-interface thread.
    bool onInterfaceThread = true;
};

} // namespace kyvtest

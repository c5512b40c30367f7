#pragma once

#include "shell/platform/SpeechOutput.h"

#include <QStringList>

namespace kyvtest {

// Installed as the speech output while it lives: keeps what would have been spoken.
class SpeechRecorder final : public SpeechBackend
{
public:
    SpeechRecorder() { SpeechOutput::setBackend(this); }
    ~SpeechRecorder() override { SpeechOutput::setBackend(nullptr); }

    void speak(const QString &text, bool) override { texts.append(text); }

    QStringList texts;
};

} // namespace kyvtest

#pragma once

#include <QString>

// Where spoken text goes: the system's speech synthesizer, or a stand-in that
// tests install to record what would have been spoken.
class SpeechBackend
{
public:
    virtual ~SpeechBackend() = default;
    // Called on the user-interface thread, in the order the texts were handed
    // over. interrupt: cut off speech in progress instead of waiting for it.
    virtual void speak(const QString &text, bool interrupt) = 0;
};

namespace SpeechOutput {

SpeechBackend &backend();
// Installs a replacement (tests); nullptr restores the system's synthesizer.
void setBackend(SpeechBackend *replacement);

} // namespace SpeechOutput

// Hands the text to the speech synthesizer and returns at once; callable from
// any thread. Without a synthesizer nothing is spoken and nothing fails.
void Speak(const QString &text, bool interrupt);

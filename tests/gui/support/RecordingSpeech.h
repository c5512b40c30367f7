#pragma once

#include "shell/platform/SpeechOutput.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace kyvtest {

// Takes the synthesizer's place while it lives and keeps what would have been spoken;
// watches the speech threads made meanwhile, and can hold them before they read the
// shared speech text.
class RecordingSpeech final : public SpeechBackend
{
public:
    RecordingSpeech();
    ~RecordingSpeech() override;

    void speak(const QString &text, bool interrupt) override;

    // What was spoken once every speech thread made so far has finished.
    QStringList settled();
    void clear();

    // Speech threads made since the last clear(), and those of them not finished yet.
    int threadsMade() const;
    int threadsRunning() const;
    // While held, speech threads wait before they read the shared speech text.
    void holdThreads(bool hold);

    QStringList texts;
    QList<bool> interrupts;
    // Every text arrived on the user-interface thread.
    bool onInterfaceThread = true;

    // Shared with the threads, which may outlive the recorder.
    struct Threads;

private:
    std::shared_ptr<Threads> threads_;
};

} // namespace kyvtest

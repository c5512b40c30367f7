#pragma once

#include <QThread>

#include <functional>

// One speak request: reads the shared speech text when it runs, speaks it once
// and ends; the object deletes itself when the thread has finished.
class tSpeechThread final : public QThread
{
    Q_OBJECT

public:
    tSpeechThread();

    // The thread's work: the shared speech text as it is now, to the synthesizer,
    // without cutting off speech in progress.
    void Event_Run();

    // Tests: runs on the user-interface thread for each speech thread as it is made,
    // before it starts; empty for none. Its started signal, taken directly, runs on the
    // new thread before the shared text is read.
    static void setMadeHook(std::function<void(QThread &)> hook);

protected:
    void run() override;
};

#pragma once

#include <QThread>

// One speak request: reads the shared speech text when it runs, speaks it once
// and ends; the object deletes itself when the thread has finished.
class tSpeechThread final : public QThread
{
    Q_OBJECT

public:
    tSpeechThread();
    ~tSpeechThread() override;

    // The thread's work: the shared speech text as it is now, to the synthesizer,
    // without cutting off speech in progress.
    void Event_Run();

    // Tests: how many speech threads exist now.
    static int instances();
    // Tests: while held, started threads wait before reading the shared text.
    static void holdRuns(bool hold);

protected:
    void run() override;
};

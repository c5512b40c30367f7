/*
 * Counts the speech threads alive and holds their runs at a shared gate for tests; each thread
 * deletes itself after it has finished.
 */
#include "shell/tSpeechThread.h"

#include "shell/mCodeBaseGlv.h"
#include "shell/platform/SpeechOutput.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>

namespace {
std::atomic<int> liveThreads{0};

QMutex gateMutex;
QWaitCondition gateOpened;
bool gateHeld = false;
} // namespace

tSpeechThread::tSpeechThread()
{
    ++liveThreads;
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

tSpeechThread::~tSpeechThread()
{
    --liveThreads;
}

void tSpeechThread::Event_Run()
{
    Speak(mCodeBaseGlv::GETpSpeechText(), false);
}

void tSpeechThread::run()
{
    {
        QMutexLocker lock(&gateMutex);
        // A loop, so that a spurious wake-up while the gate is still held waits again.
        while (gateHeld)
            gateOpened.wait(&gateMutex);
    }
    Event_Run();
}

int tSpeechThread::instances()
{
    return liveThreads;
}

void tSpeechThread::holdRuns(bool hold)
{
    QMutexLocker lock(&gateMutex);
    // Opening the gate wakes every waiting thread at once.
    gateHeld = hold;
    if (!hold)
        gateOpened.wakeAll();
}

/*
 * Runs one speak request on its own thread and reads the shared text only when it runs; a test
 * hook sees each thread as it is constructed.
 */
#include "shell/tSpeechThread.h"

#include "shell/mCodeBaseGlv.h"
#include "shell/platform/SpeechOutput.h"

namespace {

std::function<void(QThread &)> &madeHook()
{
    static std::function<void(QThread &)> hook;
    return hook;
}

} // namespace

tSpeechThread::tSpeechThread()
{
    // Once it has finished, the object deletes itself, so the creator must not touch it after it
    // ends.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (madeHook())
        madeHook()(*this);
}

void tSpeechThread::Event_Run()
{
    Speak(mCodeBaseGlv::GETpSpeechText(), false);
}

void tSpeechThread::run()
{
    Event_Run();
}

void tSpeechThread::setMadeHook(std::function<void(QThread &)> hook)
{
    madeHook() = std::move(hook);
}

/*
 * Records speech in place of the synthesizer: the constructor installs the object as
 * SpeechOutput's backend, and the destructor sets the backend back to null.
 */
#include "RecordingSpeech.h"

#include "shell/tSpeechThread.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

namespace kyvtest {

RecordingSpeech::RecordingSpeech()
{
    SpeechOutput::setBackend(this);
}

RecordingSpeech::~RecordingSpeech()
{
    SpeechOutput::setBackend(nullptr);
}

void RecordingSpeech::speak(const QString &text, bool interrupt)
{
    texts.append(text);
    interrupts.append(interrupt);
    // Once any text arrives on a thread other than the application's, this stays false until
    // clear().
    onInterfaceThread = onInterfaceThread
                        && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void RecordingSpeech::clear()
{
    texts.clear();
    interrupts.clear();
    onInterfaceThread = true;
}

QStringList RecordingSpeech::settled()
{
    // Waits at most ten seconds; on timeout the marker list makes the caller's comparison fail
    // visibly.
    if (!QTest::qWaitFor([] { return tSpeechThread::instances() == 0; }, 10000))
        return QStringList{QStringLiteral("<speech threads still running>")};
    // The threads hand their text to the interface thread through its event queue.
    QCoreApplication::processEvents();
    return texts;
}

} // namespace kyvtest

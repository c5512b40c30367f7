#include "RecordingSpeech.h"

#include "shell/tSpeechThread.h"

#include <QCoreApplication>
#include <QTest>

namespace kyvtest {

RecordingSpeech::RecordingSpeech()
{
    SpeechOutput::setBackend(this);
}

RecordingSpeech::~RecordingSpeech()
{
    SpeechOutput::setBackend(nullptr);
}

void RecordingSpeech::speak(const QString &text, bool)
{
    texts.append(text);
}

QStringList RecordingSpeech::settled()
{
    if (!QTest::qWaitFor([] { return tSpeechThread::instances() == 0; }, 10000))
        return QStringList{QStringLiteral("<speech threads still running>")};
    // The threads hand their text to the interface thread through its event queue.
    QCoreApplication::processEvents();
    return texts;
}

} // namespace kyvtest

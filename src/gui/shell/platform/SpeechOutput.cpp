#include "shell/platform/SpeechOutput.h"

#include "shell/platform/SystemSpeech.h"

#include <QCoreApplication>
#include <QPointer>

namespace SpeechOutput {
namespace {
SpeechBackend *replacement = nullptr;
QPointer<SystemSpeech> systemSpeech;
} // namespace

SpeechBackend &backend()
{
    if (replacement)
        return *replacement;
    // Made on first use and owned by the application, so the engine goes before Qt does.
    if (!systemSpeech)
        systemSpeech = new SystemSpeech(QCoreApplication::instance());
    return *systemSpeech;
}

void setBackend(SpeechBackend *backend)
{
    replacement = backend;
}

} // namespace SpeechOutput

void Speak(const QString &text, bool interrupt)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The synthesizer belongs to the user-interface thread; the texts reach it in order.
    QMetaObject::invokeMethod(
        app, [text, interrupt] { SpeechOutput::backend().speak(text, interrupt); },
        Qt::QueuedConnection);
}

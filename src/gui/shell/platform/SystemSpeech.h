#pragma once

#include "shell/platform/SpeechOutput.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

class QTextToSpeech;

// The system's speech synthesizer through Qt TextToSpeech, on the user-interface
// thread. Qt says a new text over the one in progress, so texts wait here for
// their turn and each is said when the engine is ready again.
class SystemSpeech final : public QObject, public SpeechBackend
{
    Q_OBJECT

public:
    explicit SystemSpeech(QObject *parent = nullptr);
    ~SystemSpeech() override;

    void speak(const QString &text, bool interrupt) override;

    // Texts not yet finished: the one being said and those waiting.
    int pending() const;

private:
    bool ensureEngine();
    void sayNext();
    void finishCurrent();
    void dropEngine();
    void onStateChanged(int state);

    QTextToSpeech *engine_ = nullptr;
    QQueue<QString> waiting_;
    bool saying_ = false;
    // Some engines never leave Ready for a text they have nothing to say for.
    QTimer stalled_;
};

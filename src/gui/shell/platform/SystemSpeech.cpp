#include "shell/platform/SystemSpeech.h"

#include <QTextToSpeech>

namespace {
// How long a text may take before the engine starts speaking it.
constexpr int startLimitMs = 5000;
} // namespace

SystemSpeech::SystemSpeech(QObject *parent)
    : QObject(parent)
{
    stalled_.setSingleShot(true);
    stalled_.setInterval(startLimitMs);
    connect(&stalled_, &QTimer::timeout, this, [this] {
        if (saying_ && engine_ && engine_->state() != QTextToSpeech::Speaking)
            finishCurrent();
    });
}

SystemSpeech::~SystemSpeech() = default;

void SystemSpeech::speak(const QString &text, bool interrupt)
{
    if (interrupt) {
        waiting_.clear();
        saying_ = false;
        stalled_.stop();
        if (engine_)
            engine_->stop();
    }
    // Nothing to say; an engine may not even report back on it.
    if (text.trimmed().isEmpty())
        return;
    if (!ensureEngine())
        return;
    waiting_.enqueue(text);
    sayNext();
}

int SystemSpeech::pending() const
{
    return int(waiting_.size()) + (saying_ ? 1 : 0);
}

bool SystemSpeech::ensureEngine()
{
    if (engine_)
        return true;
    // The default engine (speech-dispatcher) is in the Error state when no speech
    // daemon runs; flite speaks on its own.
    auto *engine = new QTextToSpeech(this);
    if (engine->state() == QTextToSpeech::Error
        && QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
        engine->setEngine(QStringLiteral("flite"));
    if (engine->state() == QTextToSpeech::Error) {
        delete engine;
        return false;
    }
    engine_ = engine;
    connect(engine_, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { onStateChanged(int(state)); });
    connect(engine_, &QTextToSpeech::errorOccurred, this, [this] { dropEngine(); });
    return true;
}

void SystemSpeech::sayNext()
{
    if (saying_ || !engine_ || waiting_.isEmpty())
        return;
    saying_ = true;
    stalled_.start();
    engine_->say(waiting_.dequeue());
}

void SystemSpeech::finishCurrent()
{
    saying_ = false;
    stalled_.stop();
    // Not from inside the engine's own signal: the next say() would re-enter it.
    QMetaObject::invokeMethod(this, &SystemSpeech::sayNext, Qt::QueuedConnection);
}

void SystemSpeech::dropEngine()
{
    // A failing engine (no audio device, a lost daemon) fails every text after
    // this one too; a fresh engine is tried at the next request.
    waiting_.clear();
    saying_ = false;
    stalled_.stop();
    if (engine_) {
        engine_->disconnect(this);
        engine_->deleteLater();
        engine_ = nullptr;
    }
}

void SystemSpeech::onStateChanged(int state)
{
    switch (QTextToSpeech::State(state)) {
    case QTextToSpeech::Speaking:
        stalled_.stop();
        break;
    case QTextToSpeech::Ready:
        if (saying_)
            finishCurrent();
        break;
    case QTextToSpeech::Error:
        dropEngine();
        break;
    case QTextToSpeech::Paused:
        break;
    }
}

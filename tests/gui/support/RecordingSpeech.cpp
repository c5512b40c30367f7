/*
 * Replaces the speech backend while alive, keeping each text and its interrupt flag. It hooks the
 * making of every speech thread to count it. Direct slots run on the thread itself: the started
 * slot blocks while held is set, and the finished slot lowers running. Threads is shared by
 * pointer, so a thread that outlives the recorder still finds it. The destructor removes the hook
 * and releases held threads.
 */
#include "RecordingSpeech.h"

#include "shell/tSpeechThread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace kyvtest {

struct RecordingSpeech::Threads
{
    std::atomic<int> made{0};
    std::atomic<int> running{0};
    QMutex mutex;
    QWaitCondition opened;
    bool held = false;

    void hold(bool on)
    {
        QMutexLocker lock(&mutex);
        held = on;
        if (!on)
            opened.wakeAll();
    }
};

namespace {

void watch(const std::shared_ptr<RecordingSpeech::Threads> &threads, QThread &thread)
{
    ++threads->made;
    ++threads->running;
    // Both run on the speech thread: started before its work, finished after it.
    QObject::connect(
        &thread, &QThread::started, &thread,
        [threads] {
            QMutexLocker lock(&threads->mutex);
            // The loop guards against spurious wakeups; only hold(false) opens it.
            while (threads->held)
                threads->opened.wait(&threads->mutex);
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &QThread::finished, &thread, [threads] { --threads->running; },
        Qt::DirectConnection);
}

} // namespace

RecordingSpeech::RecordingSpeech()
    : threads_(std::make_shared<Threads>())
{
    SpeechOutput::setBackend(this);
    tSpeechThread::setMadeHook([threads = threads_](QThread &thread) { watch(threads, thread); });
}

RecordingSpeech::~RecordingSpeech()
{
    tSpeechThread::setMadeHook(nullptr);
    // Threads still waiting are released, so none blocks after the recorder is gone.
    threads_->hold(false);
    SpeechOutput::setBackend(nullptr);
}

void RecordingSpeech::speak(const QString &text, bool interrupt)
{
    texts.append(text);
    interrupts.append(interrupt);
    // Once one text comes from another thread, the flag stays false until clear().
    onInterfaceThread = onInterfaceThread
                        && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void RecordingSpeech::clear()
{
    texts.clear();
    interrupts.clear();
    onInterfaceThread = true;
    // running is not reset, since it still counts threads not yet finished.
    threads_->made = 0;
}

int RecordingSpeech::threadsMade() const
{
    return threads_->made;
}

int RecordingSpeech::threadsRunning() const
{
    return threads_->running;
}

void RecordingSpeech::holdThreads(bool hold)
{
    threads_->hold(hold);
}

QStringList RecordingSpeech::settled()
{
    // Waits at most ten seconds; on timeout a marker text makes comparisons fail visibly.
    if (!QTest::qWaitFor([this] { return threadsRunning() == 0; }, 10000))
        return QStringList{QStringLiteral("<speech threads still running>")};
    // The threads hand their text to the interface thread through its event queue.
    QCoreApplication::processEvents();
    return texts;
}

} // namespace kyvtest

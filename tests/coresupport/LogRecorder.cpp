/*
 * Captures the messages of one logging category by installing a static handler for the recorder's
 * lifetime. The handler finds the live recorder through a file-level pointer, appends matching
 * text under the mutex, and passes every other message on to the handler it replaced.
 */
#include "LogRecorder.h"

#include <QMutexLocker>

#include <cstring>

namespace kyvtest {
namespace {

// Constructing a recorder sets this pointer and destroying one sets it back to null.
LogRecorder *current = nullptr;

} // namespace

LogRecorder::LogRecorder()
{
    current = this;
    previous_ = qInstallMessageHandler(&LogRecorder::record);
}

LogRecorder::~LogRecorder()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
}

QStringList LogRecorder::messages() const
{
    const QMutexLocker lock(&mutex_);
    return messages_;
}

int LogRecorder::count(const QRegularExpression &pattern) const
{
    int found = 0;
    // messages() hands back a copy, so the lock is not held while each pattern is matched.
    for (const QString &message : messages())
        found += message.contains(pattern) ? 1 : 0;
    return found;
}

void LogRecorder::record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    LogRecorder *recorder = current;
    if (!recorder)
        return;
    if (context.category && std::strcmp(context.category, "kyvdecrypt") == 0) {
        const QMutexLocker lock(&recorder->mutex_);
        recorder->messages_.append(text);
        return;
    }
    if (recorder->previous_)
        recorder->previous_(type, context, text);
}

} // namespace kyvtest

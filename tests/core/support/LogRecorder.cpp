/*
 * Captures the messages of one logging category through Qt's global message handler and category
 * filter. Recorders form a chain through outer_, headed by innermost, so a new recorder shadows
 * the one before it and gives control back to it when destroyed. The handler gives each message to
 * the innermost recorder of its category. Messages that no recorder takes go to the handler
 * installed before the first recorder.
 */
#include "LogRecorder.h"

#include <QMutexLocker>

#include <cstring>

namespace kyvtest {
namespace {

// The recorder made last; each one knows the one made before it.
LogRecorder *innermost = nullptr;

} // namespace

LogRecorder::LogRecorder(const char *category)
    : category_(category)
{
    outer_ = innermost;
    innermost = this;
    previous_ = qInstallMessageHandler(&LogRecorder::record);
    // Installing a filter runs it at once over every category already registered, so the
    // category's info messages are switched on right away.
    previousFilter_ = QLoggingCategory::installFilter(&LogRecorder::hearInfo);
}

LogRecorder::~LogRecorder()
{
    // Teardown runs in the reverse order of the constructor. The right handler and filter come
    // back only when recorders end in the reverse order of their creation.
    innermost = outer_;
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previous_);
}

QStringList LogRecorder::messages() const
{
    const QMutexLocker lock(&mutex_);
    return messages_;
}

int LogRecorder::count(const QRegularExpression &pattern) const
{
    int found = 0;
    // messages() copies the list under the lock, so the pattern matching runs without holding it.
    for (const QString &message : messages())
        found += message.contains(pattern) ? 1 : 0;
    return found;
}

bool LogRecorder::takes(const char *category) const
{
    // A message with no category never matches.
    return category && std::strcmp(category, category_) == 0;
}

void LogRecorder::record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    LogRecorder *recorder = innermost;
    if (!recorder)
        return;
    for (;;) {
        if (recorder->takes(context.category)) {
            const QMutexLocker lock(&recorder->mutex_);
            recorder->messages_.append(text);
            return;
        }
        if (!recorder->outer_)
            break;
        recorder = recorder->outer_;
    }
    // The outermost recorder holds the handler that was there before any recorder.
    if (recorder->previous_)
        recorder->previous_(type, context, text);
}

void LogRecorder::hearInfo(QLoggingCategory *category)
{
    // Each inner recorder's previous filter is hearInfo itself, so only the outermost recorder's
    // filter is the one from before. Running that filter first lets it set its defaults; info is
    // then switched on for every recorded category.
    LogRecorder *outermost = innermost;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    if (outermost && outermost->previousFilter_)
        outermost->previousFilter_(category);
    for (LogRecorder *recorder = innermost; recorder; recorder = recorder->outer_) {
        if (recorder->takes(category->categoryName()))
            category->setEnabled(QtInfoMsg, true);
    }
}

} // namespace kyvtest

/*
 * Polls the feedback list's top row on every event-loop turn, counts turns during a write and runs
 * the step on the chosen one.
 */
#include "WhileWriting.h"

#include "Workspace.h"

namespace kyvtest {

WhileWriting::WhileWriting(const wMain *window, int turn, std::function<void()> step)
{
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, window, turn, step] {
        const QString top = feedback(window).value(0);
        // Latched once seen, since later rows soon cover the writing row.
        writing_ = writing_ || top == QStringLiteral("Writing File ...");
        if (!writing_ || top.startsWith(QStringLiteral("Finished")))
            return;
        if (++turns == turn)
            step();
    });
    poll_.start(0);
}

} // namespace kyvtest

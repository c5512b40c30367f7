#pragma once

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

namespace kyvtest {

// Takes the messages of the "kyvdecrypt" logging category, from any thread, while it lives,
// so a test can tell a reason logged once from one dropped or logged twice. Messages of
// other categories go on to the handler that was installed before.
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList messages() const;
    // How many recorded messages match the pattern.
    int count(const QRegularExpression &pattern) const;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text);

    mutable QMutex mutex_;
    QStringList messages_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace kyvtest

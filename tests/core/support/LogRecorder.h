#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

namespace kyvtest {

// Takes the messages of one logging category ("kyvdecrypt" unless named), from any thread,
// while it lives, so a test can tell a reason logged once from one dropped or logged twice.
// The category's info messages are heard even where they are off by default
// ("kyvdecrypt.boxes"). Messages of other categories go on to the handler that was installed
// before. Recorders of different categories may live at the same time, the later one ending
// first.
class LogRecorder
{
public:
    explicit LogRecorder(const char *category = "kyvdecrypt");
    ~LogRecorder();
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList messages() const;
    // How many recorded messages match the pattern.
    int count(const QRegularExpression &pattern) const;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text);
    static void hearInfo(QLoggingCategory *category);
    bool takes(const char *category) const;

    const char *category_;
    LogRecorder *outer_ = nullptr;
    mutable QMutex mutex_;
    QStringList messages_;
    QtMessageHandler previous_ = nullptr;
    QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

} // namespace kyvtest

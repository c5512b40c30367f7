#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kyvtest {

// Counts the times this program puts something on the clipboard while it lives. The
// test program has the display to itself: no other program takes the clipboard.
class ClipboardRecorder : public QObject
{
    Q_OBJECT

public:
    ClipboardRecorder();

    // Runs the command once and reads the clipboard's text back; writes counts that run.
    QString run(const std::function<void()> &command);

    int writes = 0;
};

} // namespace kyvtest

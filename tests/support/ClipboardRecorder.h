#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kyvtest {

// Counts the times this program puts something on the clipboard while it lives.
// Other test programs on the same display may take the clipboard at any moment;
// their writes are not counted.
class ClipboardRecorder : public QObject
{
    Q_OBJECT

public:
    ClipboardRecorder();

    // Runs the command and reads the clipboard's text back. When another program
    // took the clipboard in between, the text read back is not the expected one:
    // the command then runs again, for a few seconds at most. writes counts the last run.
    QString run(const std::function<void()> &command, const QString &expected);

    int writes = 0;
};

} // namespace kyvtest

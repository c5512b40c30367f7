#pragma once

#include "shell/Outcome.h"
#include "shell/platform/RegularFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The two settings files share one shape: lines read by position, and every
// save rewriting the whole file.
namespace SettingsFile {

// Logs why the settings file at the path was not read, unless nothing lies there yet
// (a first start, or a name not set).
void logUnread(const QString &path, const IoOutcome<> &opened);

// One settings element: "<name>value</name>", the value as it is.
QString elementLine(const QString &name, const QString &value);

// Reads a settings file line by line. A line ends at "\n", "\r\n" or "\r";
// past the end of the file every line is the empty text. Only the file's head is
// read, up to the limit given to open(): what lies beyond counts as past the end,
// and lastLineCut() tells a line that ran into the limit from one that ended.
class LineReader
{
public:
    // A failure with the system's reason when there is no readable regular file at the
    // path (a pipe or a device is none); IOException when the file opens but cannot be read.
    IoOutcome<> open(const QString &path, qint64 limit = RegularFile::smallTextLimit);
    // The next line without its line end.
    QString readLine();
    // True when the file goes on past the limit without the last line read having
    // ended: that line was cut, or lay wholly beyond the limit.
    bool lastLineCut() const { return lastLineCut_; }

private:
    QByteArray head_;
    qsizetype limit_ = 0;
    qsizetype next_ = 0;
    bool lastLineCut_ = false;
};

// Replaces the file by the lines, each ended by "\n". The new contents go to a
// temporary file beside the target that takes the target's place only when
// complete, so a failure or a crash on the way leaves the old file as it was.
// NilObjectException when the file cannot be created (also when a pipe or a device
// lies at the path), IOException when it cannot be written in full (a full disk):
// both carry the system's reason.
void writeLines(const QString &path, const QStringList &lines);

// Tests: runs after the new contents are written in full and before they take
// the target's place; throwing from it abandons the save.
void setBeforeReplaceHook(std::function<void()> hook);

} // namespace SettingsFile

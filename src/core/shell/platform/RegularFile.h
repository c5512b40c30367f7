#pragma once

#include "shell/Outcome.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Files named from outside (the command line, the hand-over socket, dialogs,
// settings files) may be pipes, devices or folders. Opening a pipe blocks and a
// device never ends, so these open only regular files and never wait while
// finding out.
namespace RegularFile {

// Opens the file for reading when it is a regular file; otherwise leaves it closed
// and says why in the system's words.
IoOutcome<> openForReading(QFile &file);

// Whether the path can be opened as a regular file for reading, and if not, why.
IoOutcome<> checkReadable(const QString &path);

// The whole contents of a regular file of at most limit bytes; a longer one is refused
// without reading more than one byte past the limit.
IoOutcome<QByteArray> readWhole(const QString &path, qint64 limit);

// Settings files hold a few short lines: this is plenty for them.
constexpr qint64 smallTextLimit = 64 * 1024;
// A message file's first two lines, the second a whole cipher text: room for long
// messages (384 KiB of clear bytes), while the cipher pane lays out the largest in well
// under a second and the program stays far below 256 MB (bench/messagebench.cpp).
constexpr qint64 messageTextLimit = 512 * 1024;

} // namespace RegularFile

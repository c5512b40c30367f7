#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Files named from outside (the command line, the hand-over socket, dialogs,
// settings files) may be pipes, devices or folders. Opening a pipe blocks and a
// device never ends, so these open only regular files and never wait while
// finding out.
namespace RegularFile {

// Opens the file for reading when it is a regular file; otherwise leaves it closed
// and, when reason is given, says why in the system's words.
bool openForReading(QFile &file, QString *reason = nullptr);

// Why the path cannot be read as a regular file, or an empty text when it can.
QString whyNotReadable(const QString &path);

// At most limit bytes from the start of a regular file; nothing when the path
// is not a readable regular file.
std::optional<QByteArray> readHead(const QString &path, qint64 limit, QString *reason = nullptr);

// Settings files hold a few short lines: this is plenty for them.
constexpr qint64 smallTextLimit = 64 * 1024;
// A message file's first two lines, the second a whole cipher text: room for long
// messages (384 KiB of clear bytes), while the cipher pane lays out the largest in well
// under a second and the program stays far below 256 MB (bench/messagebench.cpp).
constexpr qint64 messageTextLimit = 512 * 1024;

} // namespace RegularFile

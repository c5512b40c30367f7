#pragma once

#include "workspace/EncryptedFileCodec.h"

#include <QString>
#include <QtGlobal>

// What the file actions tell the user: the warning for an outcome that did not finish
// (none for a cancel), the feedback row of a finished file, when the completion is
// spoken, and the notice of a file decrypted onto the desktop. The texts are exact.
namespace FileActionFeedback {

enum class Direction { Encrypting, Decrypting };

// Empty for an outcome that tells nothing: done, or cancelled because the window closes.
QString warningFor(EncryptedFileCodec::Result result, Direction direction);
// The warning for an action that stopped on an unexpected error.
QString unsupportedOperation(Direction direction);
QString cannotRead();
QString cannotWrite();

// The row a finished file adds to the feedback list: its written name.
QString finishedRow(const QString &writtenPath);
// A single file speaks its completion; a batch only after its last file (number of total).
bool speaksCompletion(bool batchItem, qint32 number, qint32 total);
// The box a file decrypted from a handed-over document shows.
QString desktopNotice(const QString &writtenPath);

} // namespace FileActionFeedback

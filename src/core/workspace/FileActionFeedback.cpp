/*
 * Maps a codec Result and a Direction to the exact text the file actions show, and supplies the
 * fixed read and write texts, the finished row and the desktop notice, both built from the written
 * path's last component. Nothing here holds state, and the caller decides which text to show and
 * when.
 */
#include "workspace/FileActionFeedback.h"

#include "workspace/OutputNames.h"

namespace FileActionFeedback {

using EncryptedFileCodec::Result;

// Corrupted gets one text in both directions, while NotBase64 and FailSentinel differ only by
// direction. Read and write failures both fall back to the unsupported-operation warning, so the
// Outcome's reason never reaches these texts.
QString warningFor(Result result, Direction direction)
{
    const bool encrypting = direction == Direction::Encrypting;
    switch (result) {
    case Result::Done:
    case Result::Cancelled:
        return QString();
    case Result::Corrupted:
        return QStringLiteral("The File appears to be Corrupted ...");
    case Result::NotBase64:
    case Result::FailSentinel:
        return encrypting ? QStringLiteral("Encryption Failed ...")
                          : QStringLiteral("Decryption Failed ...");
    case Result::CannotReadSource:
    case Result::CannotWriteTarget:
        return unsupportedOperation(direction);
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer, which
    // then reads as no warning.
    return QString();
}

QString unsupportedOperation(Direction direction)
{
    if (direction == Direction::Encrypting)
        return QStringLiteral(
            "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\n"
            "Did You Attempt to Encrypt a Bundle ?");
    return QStringLiteral("Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...");
}

QString cannotRead()
{
    return QStringLiteral("Problem Opening File for READ ...");
}

QString cannotWrite()
{
    return QStringLiteral("Problem Opening File for WRITE ...");
}

QString finishedRow(const QString &writtenPath)
{
    return QStringLiteral("Finished: ") + OutputNames::nameOf(writtenPath);
}

// Example: batch item 3 of 5 gives false and 5 of 5 gives true, while a single file (batchItem
// false) gives true whatever the numbers.
bool speaksCompletion(bool batchItem, qint32 number, qint32 total)
{
    return !batchItem || number == total;
}

QString desktopNotice(const QString &writtenPath)
{
    return QStringLiteral("Decrypted File:  ") + OutputNames::nameOf(writtenPath)
           + QStringLiteral("\nLocated on Your Desktop ...");
}

} // namespace FileActionFeedback

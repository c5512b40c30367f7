#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

// The encrypted file (".kyvEnc"): the Base64 cipher text of the file's bytes (the
// text cipher's Blowfish OFB-64, keyed with the secret's UTF-8 bytes), then a name
// field of exactly 100 characters holding the file's name padded with "*". No header.
//
// Files are handled in fixed-size chunks with the feedback state and the Base64
// grouping carried across them, so memory stays bounded whatever the file's size;
// the output is the same as that of encrypting the whole file at once. Outputs are
// written beside their target and put in place only when complete: a failure or a
// cancel leaves nothing behind and leaves an existing file as it was.
namespace EncryptedFileCodec {
Q_NAMESPACE

enum class Result {
    Done,
    Cancelled,         // the progress or the flush callback asked to stop
    CannotReadSource,  // missing, a folder or other non-regular file, unreadable, or shrank while
                       // read
    CannotWriteTarget, // the output could not be created, written or put in place
    Corrupted,    // under 100 characters, a tail that is not UTF-8, or no "*" in the name field
    NotBase64,    // the cipher text part is not Base64
    FailSentinel, // the cipher's failure rule: the Base64 text or the clear bytes equal "Fail"
};
Q_ENUM_NS(Result)

// What happens when a file of the target's name exists already.
enum class IfTargetExists {
    Replace,      // the user chose the target (a save dialog asked)
    PickFreeName, // the output takes the first free name "name (2).ext", ..., when writing
                  // begins and again if another writer takes it before the output is named
};

// Called after every chunk with the source bytes handled so far and their total;
// returning false cancels. The place to let the event loop run.
using Progress = std::function<bool(qint64 done, qint64 total)>;
// Called every few milliseconds while the finished output is flushed to the disk, which
// takes as long as a slow disk needs; the flush itself runs on a thread of its own. The
// place to let the event loop run; returning false cancels: the flush cannot be cut
// short, but the output is discarded when it returns instead of being named.
using FlushTurn = std::function<bool()>;

struct Outcome
{
    Result result = Result::Done;
    // The name held by the name field (the text before its first "*"), once known.
    QString storedName;
    // The output's path, when Done.
    QString writtenPath;
    // The system's reason for CannotReadSource and CannotWriteTarget, for the log: a
    // full disk and a refused permission look alike to the user.
    QString reason;
};

constexpr int nameFieldLength = 100;
// Clear bytes per chunk: a multiple of 3, so every chunk but the last encodes to
// whole Base64 groups (786432 bytes give 1 MiB of cipher text).
constexpr qint64 clearChunkSize = qint64(3) << 18;

// The name field for a file name, as UTF-8 bytes. A name of 100 characters or more is
// cut to 99 and closed with "*", so the file it goes into can be decrypted.
QByteArray nameField(const QString &fileName);

// Reads the name field from the file's tail only. Done, CannotReadSource or Corrupted.
Outcome readStoredName(const QString &encryptedPath);

Outcome encryptFile(const QString &sourcePath, const QString &targetPath, const QString &secret,
                    IfTargetExists ifExists, const Progress &progress = {},
                    const FlushTurn &whileFlushing = {});
Outcome decryptFile(const QString &sourcePath, const QString &targetPath, const QString &secret,
                    IfTargetExists ifExists, const Progress &progress = {},
                    const FlushTurn &whileFlushing = {});

// The batch and the opened document: into a folder, never replacing a file. Encryption
// names the output after the source (OutputNames::encryptedName); decryption after the
// stored name made safe (OutputNames::safeFileName).
Outcome encryptIntoFolder(const QString &sourcePath, const QString &folder, const QString &secret,
                          const Progress &progress = {}, const FlushTurn &whileFlushing = {});
Outcome decryptIntoFolder(const QString &sourcePath, const QString &folder, const QString &secret,
                          const Progress &progress = {}, const FlushTurn &whileFlushing = {});

} // namespace EncryptedFileCodec

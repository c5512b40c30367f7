/*
 * Carries out the main window's file commands: encrypting one file or each file in the drop list,
 * and decrypting a chosen file or the document the program was opened with. Each command runs
 * under a Work guard and returns when the guard does not start. It then checks the secret, picks a
 * source and target, posts progress rows to the feedback list and hands the work to
 * EncryptedFileCodec. reportFailure maps the codec's Outcome to a warning; a thrown std::exception
 * is logged and shown as a fixed warning.
 */
#include "workspace/wMain.h"

#include "shell/KyvDecrypt.h"
#include "shell/Logging.h"
#include "shell/MessageBoxes.h"
#include "shell/Speech.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Folders.h"
#include "shell/platform/RegularFile.h"
#include "shell/platform/Yield.h"
#include "workspace/EncryptedFileCodec.h"
#include "workspace/OutputNames.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain_Work.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <exception>

using EncryptedFileCodec::Outcome;
using EncryptedFileCodec::Result;

namespace {

// These fixed texts are shown for unreadable or unwritable files and whenever a command throws.
const QString encryptionWarning = QStringLiteral(
    "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\nDid You Attempt to Encrypt a Bundle ?");
const QString decryptionWarning =
    QStringLiteral("Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...");
const QString corruptedWarning = QStringLiteral("The File appears to be Corrupted ...");

void warn(const QString &text)
{
    mCodebaseStd::sDisplayWarningMessage(text);
}

void warnCannotRead()
{
    warn(QStringLiteral("Problem Opening File for READ ..."));
}

void warnCannotWrite()
{
    warn(QStringLiteral("Problem Opening File for WRITE ..."));
}

// What the user is told when the codec did not finish. A cancel (the window is
// closing) says nothing; the cipher's failure rule writes nothing either. The log gets
// the system's reason, which the fixed texts leave out.
void reportFailure(const Outcome &outcome, const QString &source, bool encrypting)
{
    // The reason is logged before the switch, so a reason that came with Done or Cancelled is
    // logged too.
    if (!outcome.reason.isEmpty())
        qCWarning(lcKyvDecrypt).noquote() << (encrypting ? "Encrypting" : "Decrypting") << source << "failed:"
                                          << outcome.reason;
    // A result that is not listed here shows nothing.
    switch (outcome.result) {
    case Result::Done:
    case Result::Cancelled:
        return;
    case Result::Corrupted:
        warn(corruptedWarning);
        return;
    case Result::NotBase64:
    case Result::FailSentinel:
        warn(encrypting ? QStringLiteral("Encryption Failed ...") : QStringLiteral("Decryption Failed ..."));
        return;
    case Result::CannotReadSource:
    case Result::CannotWriteTarget:
        warn(encrypting ? encryptionWarning : decryptionWarning);
        return;
    }
}

// The codec reports the path it wrote; in the folder modes the codec chooses that path, not a
// dialog.
QString writtenName(const Outcome &outcome)
{
    return OutputNames::nameOf(outcome.writtenPath);
}

// Where the save dialog proposes to put an output: beside the source, under a name the
// folder takes.
QString suggestedPath(const QString &source, const QString &name)
{
    const QString folder = OutputNames::folderOf(source);
    return OutputNames::pathIn(folder, OutputNames::numberedName(name, 1, OutputNames::nameLimit(folder)));
}

void logException(const char *action, const std::exception &exception)
{
    qCWarning(lcKyvDecrypt) << action << "failed:" << exception.what();
}

} // namespace

void wMain::sEncryptBinaryFile(const QString &name, const QString &file, qint32 total)
{
    // A non-empty name marks a call from sEncryptBatch; the name's text is used for nothing else.
    const bool batchUse = !name.isEmpty();
    Work work(*this, batchUse ? Work::BatchItem : Work::FileAction);
    if (!work.started() || !fSecretCheck())
        return;
    // This file's number in the batch, kept whatever changes the count meanwhile.
    const qint32 number = batchUse ? ++pBatchCount : 0;
    try {
        work.showWheel();
        // A single-file call asks with a dialog; a batch call takes the path stored in the row.
        const QString source = batchUse ? file : Dialogs::openFileName(QStringLiteral("Select a File to Encrypt"));
        // An empty path, from a cancelled dialog or a row without one, is reported as a read
        // problem.
        if (source.isEmpty()) {
            warnCannotRead();
            return;
        }
        sUpdateFeedbackList(QStringLiteral("Reading File ..."));
        // A source that cannot be read is told before a target is looked for or asked for.
        if (const IoOutcome<> readable = RegularFile::checkReadable(source); !readable) {
            Outcome refused;
            refused.result = Result::CannotReadSource;
            refused.reason = readable.reason();
            reportFailure(refused, source, true);
            return;
        }
        const QString secret = edtSecret->text();
        Outcome outcome;
        if (batchUse) {
            QString desktop;
            // A failing desktop lookup is caught here, so a batch item shows the write warning
            // instead of the general encryption warning.
            try {
                desktop = Folders::desktop();
            } catch (const std::exception &exception) {
                logException("Batch encryption", exception);
                warnCannotWrite();
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            // In a batch the codec writes straight into the desktop folder, with no dialog for the
            // target name.
            outcome = EncryptedFileCodec::encryptIntoFolder(source, desktop, secret, work.progress());
        } else {
            // For "/docs/report.txt" the proposal is built from report.kyvEnc in /docs, because
            // encryptedName keeps only the part before the first dot.
            const QString suggested =
                suggestedPath(source, OutputNames::encryptedName(OutputNames::nameOf(source)));
            const QString target = Dialogs::saveFileName(QStringLiteral("Save the Encrypted File"), suggested);
            if (target.isEmpty()) {
                warnCannotWrite();
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            // The save dialog asked before a file was replaced.
            outcome = EncryptedFileCodec::encryptFile(source, target, secret,
                                                      EncryptedFileCodec::IfTargetExists::Replace,
                                                      work.progress());
        }
        // Any result other than Done ends here, Cancelled included; reportFailure keeps Cancelled
        // silent.
        if (outcome.result != Result::Done) {
            reportFailure(outcome, source, true);
            return;
        }
        work.hideWheel();
        sUpdateFeedbackList(QStringLiteral("Finished: ") + writtenName(outcome));
        // Speech comes once per batch. sEncryptBatch sets pBatchCount to i, so in a batch of 3 the
        // last file gets number 3, equal to total 3. Rows added meanwhile raise total, which moves
        // the spoken point to the new last file.
        if (!batchUse || number == total)
            mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Encrypshun Complete"));
    } catch (const std::exception &exception) {
        logException("Encryption", exception);
        warn(encryptionWarning);
    }
}

void wMain::sDecryptBinaryFile()
{
    Work work(*this, Work::FileAction);
    if (!work.started())
        return;
    try {
        // A non-empty opened-file path puts the command in document mode: no dialogs, output on
        // the desktop, and the program quits afterwards.
        const QString openedFile = requireApp().pOpenedFile;
        const bool documentMode = !openedFile.isEmpty();
        if (!fSecretCheck())
            return;
        // Unlike encryption, decryption empties the feedback list first.
        lstFeedback->setRowCount(0);
        work.showWheel();
        const QString source =
            documentMode ? openedFile : Dialogs::openFileName(QStringLiteral("Select a File to Decrypt"));
        if (source.isEmpty()) {
            warnCannotRead();
            return;
        }
        sUpdateFeedbackList(QStringLiteral("Reading File ..."));
        // The stored name is read before any dialog, so an unreadable or damaged file is reported
        // before the user is asked for a target.
        const Outcome stored = EncryptedFileCodec::readStoredName(source);
        if (stored.result != Result::Done) {
            reportFailure(stored, source, false);
            return;
        }
        const QString secret = edtSecret->text();
        Outcome outcome;
        if (documentMode) {
            // Never replaces a file on the desktop; the stored name is used as a name only.
            const QString desktop = Folders::desktop();
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            outcome = EncryptedFileCodec::decryptIntoFolder(source, desktop, secret, work.progress());
        } else {
            // Only the last path component of the stored name is proposed: "../../notes/plan.txt"
            // suggests plan.txt beside the encrypted file.
            const QString suggested = suggestedPath(source, OutputNames::safeFileName(stored.storedName, source));
            const QString target = Dialogs::saveFileName(QStringLiteral("Save the Decrypted File"), suggested);
            if (target.isEmpty()) {
                warnCannotWrite();
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            outcome = EncryptedFileCodec::decryptFile(source, target, secret,
                                                      EncryptedFileCodec::IfTargetExists::Replace,
                                                      work.progress());
        }
        if (outcome.result != Result::Done) {
            reportFailure(outcome, source, false);
            return;
        }
        work.hideWheel();
        sUpdateFeedbackList(QStringLiteral("Finished: ") + writtenName(outcome));
        mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Decrypshun Complete"));
        // Document mode ends the program after one successful decryption, once the message saying
        // where the file went has been shown.
        if (documentMode) {
            wDecrypt::instance()->hide();
            mCodebaseStd::sDisplayInformationMessage(QStringLiteral("Decrypted File:  ") + writtenName(outcome)
                                                     + QStringLiteral("\nLocated on Your Desktop ..."));
            QCoreApplication::quit();
        }
    } catch (const std::exception &exception) {
        logException("Decryption", exception);
        warn(decryptionWarning);
    }
}

void wMain::sEncryptBatch()
{
    Work work(*this, Work::FileAction);
    // The secret is checked once before the loop, so a refused secret stops the batch before its
    // first file.
    if (!work.started() || !fSecretCheck())
        return;
    pBatchCount = 0;
    // The row count is read on every pass: rows dropped meanwhile join this batch.
    for (int i = 0; i <= lstDrop->count() - 1 && !work.stopping(); ++i) {
        const QListWidgetItem *row = lstDrop->item(i);
        // Files started so far, also after a single-file command refused meanwhile reset it.
        pBatchCount = i;
        // The row text only marks the call as a batch item; the file path comes from the row's
        // user data, and total is the row count at this moment.
        sEncryptBinaryFile(row->text(), row->data(Qt::UserRole).toString(), lstDrop->count());
        Yield::backgroundTurn();
    }
}

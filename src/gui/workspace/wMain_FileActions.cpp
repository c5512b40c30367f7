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
#include "workspace/FileActionFeedback.h"
#include "workspace/OutputNames.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain_Work.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <exception>

using EncryptedFileCodec::Outcome;
using EncryptedFileCodec::Result;

namespace {

using FileActionFeedback::Direction;

void warn(const QString &text)
{
    mCodebaseStd::sDisplayWarningMessage(text);
}

// What the user is told when the codec did not finish. A cancel (the window is
// closing) says nothing; the cipher's failure rule writes nothing either. The log gets
// the system's reason, which the fixed texts leave out.
void reportFailure(const Outcome &outcome, const QString &source, Direction direction)
{
    if (!outcome.reason.isEmpty())
        qCWarning(lcKyvDecrypt).noquote()
            << (direction == Direction::Encrypting ? "Encrypting" : "Decrypting") << source
            << "failed:" << outcome.reason;
    const QString warning = FileActionFeedback::warningFor(outcome.result, direction);
    if (!warning.isEmpty())
        warn(warning);
}

void logException(const char *action, const std::exception &exception)
{
    qCWarning(lcKyvDecrypt) << action << "failed:" << exception.what();
}

// The desktop's busy pointer over the program's windows while it lives: a document's
// decryption runs behind a prompt that otherwise looks the same.
class BusyPointer
{
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Rows of the drop list the running batch has taken; rows dropped meanwhile have no mark.
constexpr int takenByTheBatch = Qt::UserRole + 1;

} // namespace

void wMain::sEncryptBinaryFile(const QString &name, const QString &file, qint32 total)
{
    const bool batchUse = !name.isEmpty();
    Work work(*this, batchUse ? Work::BatchItem : Work::FileAction);
    if (!work.started() || !fSecretCheck())
        return;
    // This file's number in the batch, kept whatever changes the count meanwhile.
    const qint32 number = batchUse ? ++pBatchCount : 0;
    try {
        work.showWheel();
        const QString source =
            batchUse ? file : Dialogs::openFileName(QStringLiteral("Select a File to Encrypt"));
        if (source.isEmpty()) {
            warn(FileActionFeedback::cannotRead());
            return;
        }
        sUpdateFeedbackList(QStringLiteral("Reading File ..."));
        // A source that cannot be read is told before a target is looked for or asked for.
        if (const IoOutcome<> readable = RegularFile::checkReadable(source); !readable) {
            Outcome refused;
            refused.result = Result::CannotReadSource;
            refused.reason = readable.reason();
            reportFailure(refused, source, Direction::Encrypting);
            return;
        }
        const QString secret = edtSecret->text();
        Outcome outcome;
        if (batchUse) {
            QString desktop;
            try {
                desktop = Folders::desktop();
            } catch (const std::exception &exception) {
                logException("Batch encryption", exception);
                warn(FileActionFeedback::cannotWrite());
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            outcome = EncryptedFileCodec::encryptIntoFolder(source, desktop, secret,
                                                            work.progress(), work.whileFlushing());
        } else {
            const QString suggested = OutputNames::suggestedEncryptedPath(source);
            const QString target = Dialogs::saveFileName(QStringLiteral("Save the Encrypted File"),
                                                         suggested);
            if (target.isEmpty()) {
                warn(FileActionFeedback::cannotWrite());
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            // The save dialog asked before a file was replaced.
            outcome = EncryptedFileCodec::encryptFile(source, target, secret,
                                                      EncryptedFileCodec::IfTargetExists::Replace,
                                                      work.progress(), work.whileFlushing());
        }
        if (outcome.result != Result::Done) {
            reportFailure(outcome, source, Direction::Encrypting);
            return;
        }
        work.hideWheel();
        sUpdateFeedbackList(FileActionFeedback::finishedRow(outcome.writtenPath));
        if (FileActionFeedback::speaksCompletion(batchUse, number, total))
            mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Encrypshun Complete"));
    } catch (const std::exception &exception) {
        logException("Encryption", exception);
        warn(FileActionFeedback::unsupportedOperation(Direction::Encrypting));
    }
}

void wMain::sDecryptBinaryFile()
{
    Work work(*this, Work::FileAction);
    if (!work.started())
        return;
    try {
        const KyvDecrypt &app = requireApp();
        const QString openedFile = app.pOpenedFile;
        const bool documentMode = !openedFile.isEmpty();
        const quint64 documentsOpened = app.documentsOpened();
        if (!fSecretCheck())
            return;
        lstFeedback->setRowCount(0);
        work.showWheel();
        const QString source = documentMode ? openedFile
                                            : Dialogs::openFileName(
                                                QStringLiteral("Select a File to Decrypt"));
        if (source.isEmpty()) {
            warn(FileActionFeedback::cannotRead());
            return;
        }
        sUpdateFeedbackList(QStringLiteral("Reading File ..."));
        const Outcome stored = EncryptedFileCodec::readStoredName(source);
        if (stored.result != Result::Done) {
            reportFailure(stored, source, Direction::Decrypting);
            return;
        }
        const QString secret = edtSecret->text();
        Outcome outcome;
        if (documentMode) {
            // Never replaces a file on the desktop; the stored name is used as a name only.
            const QString desktop = Folders::desktop();
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            const BusyPointer busy;
            outcome = EncryptedFileCodec::decryptIntoFolder(source, desktop, secret,
                                                            work.progress(), work.whileFlushing());
        } else {
            const QString suggested = OutputNames::suggestedDecryptedPath(source,
                                                                          stored.storedName);
            const QString target = Dialogs::saveFileName(QStringLiteral("Save the Decrypted File"),
                                                         suggested);
            if (target.isEmpty()) {
                warn(FileActionFeedback::cannotWrite());
                return;
            }
            sUpdateFeedbackList(QStringLiteral("Writing File ..."));
            outcome = EncryptedFileCodec::decryptFile(source, target, secret,
                                                      EncryptedFileCodec::IfTargetExists::Replace,
                                                      work.progress(), work.whileFlushing());
        }
        if (outcome.result != Result::Done) {
            reportFailure(outcome, source, Direction::Decrypting);
            return;
        }
        work.hideWheel();
        sUpdateFeedbackList(FileActionFeedback::finishedRow(outcome.writtenPath));
        mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Decrypshun Complete"));
        if (documentMode) {
            wDecrypt *prompt = wDecrypt::instance();
            prompt->hide();
            mCodebaseStd::sDisplayInformationMessage(
                FileActionFeedback::desktopNotice(outcome.writtenPath));
            // A later launch was told its document was taken: it is not dropped.
            if (app.documentsOpened() != documentsOpened)
                prompt->sAskForNextDocument();
            else
                QCoreApplication::quit();
        }
    } catch (const std::exception &exception) {
        logException("Decryption", exception);
        warn(FileActionFeedback::unsupportedOperation(Direction::Decrypting));
    }
}

void wMain::sEncryptBatch()
{
    Work work(*this, Work::FileAction);
    if (!work.started() || !fSecretCheck())
        return;
    pBatchCount = 0;
    for (int row = 0; row < lstDrop->count(); ++row)
        lstDrop->item(row)->setData(takenByTheBatch, QVariant());
    // Each pass takes the first row not taken yet, so rows the user removes meanwhile shift
    // nothing past the batch, and rows dropped meanwhile join it.
    for (qint32 started = 0; !work.stopping(); ++started) {
        QListWidgetItem *next = nullptr;
        for (int row = 0; !next && row < lstDrop->count(); ++row) {
            if (!lstDrop->item(row)->data(takenByTheBatch).toBool())
                next = lstDrop->item(row);
        }
        if (!next)
            break;
        next->setData(takenByTheBatch, true);
        // Files started so far, also after a single-file command refused meanwhile reset it.
        pBatchCount = started;
        sEncryptBinaryFile(next->text(), next->data(Qt::UserRole).toString(), lstDrop->count());
        Yield::backgroundTurn();
    }
}

/*
 * Drives the main window's encrypt-a-file and decrypt-a-file commands end to end through scripted
 * dialogs, then checks the files on disk, the feedback list and the message boxes. Each test
 * queues paths in dialogs().nextOpenFiles and nextSaveFiles, then either triggers a command by
 * name or calls sDecryptBinaryFile directly with App()->pOpenedFile set, which is document mode.
 * The expected encrypted bytes are always built as fEncryptZoneText of the clear bytes followed by
 * rawField of the stored name, so the format under test is a cipher zone followed by a name field.
 * init gives every test a fresh window, the shared secret, and an empty temporary folder and
 * desktop. Hooks such as WhileWriting, HeldFlush and FailingWrites step into a running file action
 * to show that the window keeps answering and that a failure leaves no output behind.
 */
#include "CipherSamples.h"
#include "NotingWindowServer.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "WhileWriting.h"
#include "Workspace.h"
#include "WriteFaults.h"

#include "shell/StartupSteps.h"
#include "shell/TextCipher.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/Folders.h"
#include "shell/platform/ProgressWheel.h"
#include "workspace/EncryptedFileCodec.h"
#include "workspace/Pictures.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <optional>

using kyvtest::dialogs;
using kyvtest::feedback;
using kyvtest::rawField;
using kyvtest::readFile;
using kyvtest::WhileWriting;
using kyvtest::writeFile;

namespace {

// Has 11 characters, inside the 4 to 16 range the window demands, so tests that keep this secret
// pass the secret check; secretIsCheckedFirst swaps it for a three-character one.
const QString secret = QStringLiteral("file-s3cret");
// The command names handed to kyvtest::trigger; each test verifies that trigger returns true
// before it looks at the results.
const QString encryptCommand = QStringLiteral("EncryptionEncryptaBinaryFile");
const QString decryptCommand = QStringLiteral("EncryptionDecryptaBinaryFile");
// Box texts the tests expect word for word: the read and write warnings for cancelled open and
// save dialogs, and the corruption notice for malformed encrypted files.
const QString readWarning = QStringLiteral("Problem Opening File for READ ...");
const QString writeWarning = QStringLiteral("Problem Opening File for WRITE ...");
const QString corrupted = QStringLiteral("The File appears to be Corrupted ...");
// Shown by the encrypt command for sources it rejects (a folder, a pipe) and for a save target
// whose folder does not exist.
const QString warning1001 = QStringLiteral(
    "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\nDid You Attempt to Encrypt a Bundle ?");
// The decrypt command's counterpart of warning1001; failureReasonsGoToTheLog and
// decryptionNamingFails show it is also the box for write and rename failures.
const QString warning1002 = QStringLiteral(
    "Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...");
// Feedback rows added when a source is read and when the output is written; feedback() lists them
// newest first, so a finished action reads "Finished", writing, reading.
const QString reading = QStringLiteral("Reading File ...");
const QString writing = QStringLiteral("Writing File ...");

// Every file below the folder, as paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden and System make dot files and special entries such as the pipe from
    // unsupportedOperations count; folders themselves are not listed, so an empty folder left
    // behind goes unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // Sorting removes any dependence on the iterator's order, so the lists can be compared with
    // QCOMPARE.
    files.sort();
    return files;
}

} // namespace

// QtTest runs these private slots in order, with init before and cleanup after each one; every
// slot with a _data twin runs once for each row its twin adds.
class TestFileActions : public QObject
{
    Q_OBJECT

private:
    // Emptied and recreated by init, so kyvtest::entries and filesBelow see only what the current
    // test made.
    QTemporaryDir dir_;
    // Replaced by init before each test; closingStopsTheFileAction replaces it again after its
    // window has been deleted, because cleanup dereferences it.
    wMain *window_ = nullptr;
    // The folder document mode writes into, so init empties it too, and tests assert on its
    // entries.
    QString desktop_;

    QString path(const QString &relative) const { return dir_.filePath(relative); }

    // Creates any missing parent folders first; returns an empty string if the write fails, which
    // later comparisons then expose.
    QString makeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return writeFile(file, bytes) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        // Every test writes inside this folder, so nothing can run without it.
        QVERIFY(dir_.isValid());
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
        // Read once; init empties this same folder before each test.
        desktop_ = Folders::desktop();
    }

    void init()
    {
        // Drops queued answers, captions and messages from the previous test so expectations start
        // from nothing.
        dialogs().clear();
        // A set pOpenedFile puts sDecryptBinaryFile into document mode, writing to the desktop
        // with no dialogs; clearing it makes dialog mode the default.
        App()->pOpenedFile.clear();
        // A new window per test keeps feedback rows, drops and a stopped file action from leaking
        // across tests.
        window_ = kyvtest::freshMainWindow();
        QVERIFY(window_);
        window_->edtSecret->setText(secret);
        // Removed and recreated rather than cleaned file by file, so folders a test made (out,
        // back, missing, deep/...) are gone too.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        // documentNameTakenWhileDecrypting and craftedStoredNames expect exact desktop entries, so
        // leftovers from an earlier test would break them.
        QDir(desktop_).removeRecursively();
        QDir().mkpath(desktop_);
    }

    void cleanup()
    {
        // Keeps a document-mode path from carrying into the next test's dialog-mode checks.
        App()->pOpenedFile.clear();
        // Each file action, including cancelled, failed and stopped ones, must hide the progress
        // wheel again by the time it returns.
        QVERIFY(window_->pw1->isHidden());
    }

    void roundTripThroughTheDialogs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encryptedName");
        QTest::addColumn<QByteArray>("content");
        // The encrypted name replaces everything from the first dot, so "archive.tar.gz" becomes
        // "archive.kyvEnc"; a name without a dot, such as "README", just gains ".kyvEnc".
        QTest::newRow("text file") << "report.txt"
                                   << "report.kyvEnc" << QByteArray("Quarterly figures.\n");
        QTest::newRow("empty, two extensions") << "archive.tar.gz"
                                               << "archive.kyvEnc" << QByteArray();
        QTest::newRow("no extension") << "README"
                                      << "README.kyvEnc" << kyvtest::sampleBytes(1000);
        QTest::newRow("accented name") << QStringLiteral("r\u00E9sum\u00E9 \u00E9t\u00E9.pdf")
                                       << QStringLiteral("r\u00E9sum\u00E9 \u00E9t\u00E9.kyvEnc")
                                       << kyvtest::sampleBytes(4099, 2);
        // Two full chunks plus 7 bytes, so the codec must handle a third, short chunk.
        QTest::newRow("several chunks")
            << "big.bin"
            << "big.kyvEnc" << kyvtest::sampleBytes(2 * EncryptedFileCodec::clearChunkSize + 7, 3);
    }

    void roundTripThroughTheDialogs()
    {
        QFETCH(QString, name);
        QFETCH(QString, encryptedName);
        QFETCH(QByteArray, content);
        // The source lives in "in", while the output is saved to "out" and decrypted into "back",
        // so the suggestion checks can tell folders apart.
        const QString source = makeFile(QStringLiteral("in/") + name, content);
        QVERIFY(QDir().mkpath(path(QStringLiteral("out"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("back"))));
        const QString encrypted = path(QStringLiteral("out/") + encryptedName);
        // Adds the "earlier" row, which shows whether a command keeps or clears the feedback
        // already listed.
        kyvtest::addEarlierRow(window_);

        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {encrypted};
        QVERIFY(kyvtest::trigger(encryptCommand));
        QCOMPARE(dialogs().explanations(), QStringList());
        // The suggestion is the encrypted name placed beside the source, not in the folder the
        // user finally chose.
        QCOMPARE(dialogs().saveSuggestions,
                 QStringList{path(QStringLiteral("in/") + encryptedName)});
        // Expected layout: the cipher zone for the whole content, then the raw original name.
        QCOMPARE(readFile(encrypted),
                 mCodebaseStd::fEncryptZoneText(content, secret) + rawField(name));
        // Encryption keeps the earlier row below its own three rows.
        QCOMPARE(feedback(window_), (QStringList{QStringLiteral("Finished: ") + encryptedName,
                                                 writing, reading, QStringLiteral("earlier")}));

        // Clears the encryption's captions and suggestions so the decryption's checks see only
        // their own.
        dialogs().clear();
        const QString decrypted = path(QStringLiteral("back/") + name);
        dialogs().nextOpenFiles = {encrypted};
        dialogs().nextSaveFiles = {decrypted};
        QVERIFY(kyvtest::trigger(decryptCommand));
        QCOMPARE(dialogs().explanations(), QStringList());
        // The decrypt suggestion is the stored name in the encrypted file's own folder.
        QCOMPARE(dialogs().saveSuggestions, QStringList{path(QStringLiteral("out/") + name)});
        QCOMPARE(readFile(decrypted), content);
        // No "earlier" row here: the decrypt command's rows replace the list rather than going on
        // top of it.
        QCOMPARE(feedback(window_),
                 (QStringList{QStringLiteral("Finished: ") + name, writing, reading}));
    }

    // The save dialog asked before replacing: the chosen file is replaced whole.
    void chosenTargetIsReplaced()
    {
        const QString source = makeFile(QStringLiteral("note.txt"), "new content");
        // 5000 bytes is longer than the new output, so stray trailing bytes from the old file
        // would show up in the comparison.
        const QString target = makeFile(QStringLiteral("note.kyvEnc"), QByteArray(5000, 'x'));
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {target};
        QVERIFY(kyvtest::trigger(encryptCommand));
        QCOMPARE(readFile(target),
                 mCodebaseStd::fEncryptZoneText("new content", secret) + rawField("note.txt"));
        // Only the source and the replaced target remain; no temporary or backup file is left
        // beside them.
        QCOMPARE(kyvtest::entries(dir_.path()),
                 (QStringList{QStringLiteral("note.kyvEnc"), QStringLiteral("note.txt")}));
    }

    void secretIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("encrypt a file") << encryptCommand;
        QTest::newRow("decrypt a file") << decryptCommand;
    }

    void secretIsCheckedFirst()
    {
        QFETCH(QString, command);
        // Three characters, one short of the minimum the message asks for.
        window_->edtSecret->setText(QStringLiteral("abc"));
        kyvtest::addEarlierRow(window_);
        QVERIFY(kyvtest::trigger(command));
        QCOMPARE(dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Please Input a Shared Secret of 4-16 Characters before Proceeding ...")});
        // The check comes before any open dialog, so no caption was recorded.
        QVERIFY(dialogs().openCaptions.isEmpty());
        // The command returned before adding or clearing any row.
        QCOMPARE(feedback(window_), QStringList{QStringLiteral("earlier")});
    }

    void cancelledDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("pickSource");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        // With pickSource false, no open answer is queued, so the open dialog comes back empty, as
        // if cancelled; with it true, the save dialog is the one cancelled.
        QTest::newRow("encrypt, open cancelled")
            << encryptCommand << false << readWarning << QStringList{QStringLiteral("earlier")};
        // Encryption has already read the source and added its reading row before the save dialog
        // is cancelled.
        QTest::newRow("encrypt, save cancelled") << encryptCommand << true << writeWarning
                                                 << QStringList{reading, QStringLiteral("earlier")};
        // Decryption clears the list first, so a cancelled open leaves no rows at all.
        QTest::newRow("decrypt, open cancelled")
            << decryptCommand << false << readWarning << QStringList();
        QTest::newRow("decrypt, save cancelled")
            << decryptCommand << true << writeWarning << QStringList{reading};
    }

    void cancelledDialogs()
    {
        QFETCH(QString, command);
        QFETCH(bool, pickSource);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        // A valid encrypted file, so the save-cancelled rows get past reading and reach the save
        // dialog.
        const QString source = makeFile(QStringLiteral("source.kyvEnc"),
                                        mCodebaseStd::fEncryptZoneText("x", secret)
                                            + rawField("x.txt"));
        if (pickSource)
            dialogs().nextOpenFiles = {source};
        kyvtest::addEarlierRow(window_);
        bool wheelWhileShown = false;
        // Records whether the wheel is still showing while the warning box is up, meaning the box
        // appears before the wheel is hidden.
        dialogs().whileMessageShown = [this, &wheelWhileShown](const DialogBackend::Message &) {
            wheelWhileShown = !window_->pw1->isHidden();
        };
        QVERIFY(kyvtest::trigger(command));
        // Removed at once, because the lambda holds a reference to a local that dies when this
        // test ends.
        dialogs().whileMessageShown = nullptr;
        QCOMPARE(dialogs().explanations(), QStringList{message});
        QCOMPARE(dialogs().messages.first().headline, QStringLiteral("WARNING:"));
        QVERIFY(wheelWhileShown);
        QCOMPARE(feedback(window_), rows);
        // A cancelled action creates nothing beside the source.
        QCOMPARE(kyvtest::entries(dir_.path()), QStringList{QStringLiteral("source.kyvEnc")});
    }

    void corruptedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 300 bytes with no star anywhere, so the stored name cannot be found.
        QTest::newRow("no star in the name field") << QByteArray(300, 'A');
        // Five bytes, fewer than the name field takes.
        QTest::newRow("shorter than the name field") << QByteArray("AAAA*");
        QTest::newRow("empty") << QByteArray();
        // 4 bytes, then 60 bytes of 0xFF, then 40 stars: the name's bytes cannot be read as UTF-8.
        QTest::newRow("tail is not UTF-8")
            << QByteArray("AAAA") + QByteArray(60, '\xFF') + QByteArray(40, '*');
    }

    void corruptedFiles()
    {
        QFETCH(QByteArray, content);
        const QString source = makeFile(QStringLiteral("bad.kyvEnc"), content);
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(QStringLiteral("never"))};
        QVERIFY(kyvtest::trigger(decryptCommand));
        QCOMPARE(dialogs().explanations(), QStringList{corrupted});
        // Corruption is reported before the save dialog, so no save caption exists and "never" is
        // never written.
        QVERIFY(dialogs().saveCaptions.isEmpty());
        // Only the reading row: the action stops before writing.
        QCOMPARE(feedback(window_), QStringList{reading});
        QCOMPARE(kyvtest::entries(dir_.path()), QStringList{QStringLiteral("bad.kyvEnc")});
    }

    // The name stored in the file is outside input: it never leads the output elsewhere.
    void craftedStoredNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("documentMode");
        // An absolute path inside the temporary folder, so a write there would show up in
        // filesBelow.
        const QString outside = path(QStringLiteral("outside/notes.txt"));
        for (const bool document : {false, true}) {
            const char *mode = document ? "document mode" : "dialogs";
            // Each case runs in both modes; path parts are dropped down to the last name, so
            // "../../notes.txt" becomes "notes.txt".
            QTest::addRow("%s: climbing up", mode) << "../../notes.txt"
                                                   << "notes.txt" << document;
            QTest::addRow("%s: absolute path", mode) << outside << "notes.txt" << document;
            // Names with nothing usable after stripping (trailing slash, "..", a control
            // character, empty) fall back to "crafted", the encrypted file's name without
            // ".kyvEnc".
            QTest::addRow("%s: ends in a slash", mode) << "sub/dir/"
                                                       << "crafted" << document;
            QTest::addRow("%s: dot dot", mode) << ".."
                                               << "crafted" << document;
            QTest::addRow("%s: control character", mode) << "a\x01"
                                                            "b.txt"
                                                         << "crafted" << document;
            QTest::addRow("%s: empty", mode) << ""
                                             << "crafted" << document;
            // A leading ":" is Qt's resource prefix; Linux takes names of up to 255 bytes.
            QTest::addRow("%s: colon", mode) << ":notes.txt"
                                             << ":notes.txt" << document;
            QTest::addRow("%s: colons only", mode) << "::"
                                                   << "::" << document;
            // 84 characters of three UTF-8 bytes each make 252 bytes, within the 255-byte limit,
            // so the name is kept whole.
            const QString han84(84, QChar(0x5BC6));
            QTest::addRow("%s: 252 bytes", mode) << han84 << han84 << document;
            // 99 four-byte characters are 396 bytes; 63 of them make 252, while 64 would make 256,
            // over 255, so the name is cut to 63 whole characters.
            QTest::addRow("%s: 396 bytes", mode)
                << QStringLiteral("\U0001F600").repeated(99)
                << QStringLiteral("\U0001F600").repeated(63) << document;
        }
    }

    void craftedStoredNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, output);
        QFETCH(bool, documentMode);
        const QByteArray content("crafted content");
        // Buried three folders deep so that climbing names such as "../../" would still land
        // inside the temporary folder and be caught.
        const QString source = makeFile(QStringLiteral("deep/a/b/crafted.kyvEnc"),
                                        mCodebaseStd::fEncryptZoneText(content, secret)
                                            + rawField(stored));
        QVERIFY(QDir().mkpath(path(QStringLiteral("outside"))));
        // stillEmpty at the end asserts that this folder received nothing, so no output was
        // written relative to it.
        const kyvtest::InEmptyWorkingFolder working(path(QStringLiteral("cwd")));
        QString expected;
        if (documentMode) {
            App()->pOpenedFile = source;
            window_->sDecryptBinaryFile();
            // In document mode the output always goes to the desktop under the cleaned name, and
            // the box names that file.
            expected = desktop_ + QLatin1Char('/') + output;
            QCOMPARE(dialogs().explanations(),
                     QStringList{QStringLiteral("Decrypted File:  ") + output
                                 + QStringLiteral("\nLocated on Your Desktop ...")});
            QCOMPARE(kyvtest::entries(desktop_), QStringList{output});
        } else {
            // The user takes the suggested name in the encrypted file's folder.
            expected = path(QStringLiteral("deep/a/b/") + output);
            dialogs().nextOpenFiles = {source};
            dialogs().nextSaveFiles = {expected};
            window_->sDecryptBinaryFile();
            // The suggestion already uses the cleaned name, so the stored name never reaches the
            // dialog raw.
            QCOMPARE(dialogs().saveSuggestions, QStringList{expected});
            QCOMPARE(dialogs().explanations(), QStringList());
            QVERIFY(kyvtest::entries(desktop_).isEmpty());
        }
        QCOMPARE(readFile(expected), content);
        // Everything under the temporary folder except the source must be exactly the expected
        // output, or nothing in document mode, where the output is on the desktop.
        QStringList written = filesBelow(dir_.path());
        written.removeOne(QStringLiteral("deep/a/b/crafted.kyvEnc"));
        if (!documentMode)
            QCOMPARE(written, QStringList{QStringLiteral("deep/a/b/") + output});
        else
            QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
        // A relative name must not have been resolved against the working folder either.
        QVERIFY(working.stillEmpty());
    }

    // The cipher's failure rule ("Fail" as the result) is a failure: nothing is written.
    void failRuleWritesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("encryption") << encryptCommand << QStringLiteral("Encryption Failed ...");
        QTest::newRow("decryption") << decryptCommand << QStringLiteral("Decryption Failed ...");
    }

    void failRuleWritesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QString source;
        // For encryption the helper supplies clear bytes whose encryption comes out as "Fail"; for
        // decryption the zone encrypts "Fail", so decrypting it yields "Fail".
        if (command == encryptCommand) {
            source = makeFile(QStringLiteral("three.bin"),
                              kyvtest::clearTextEncryptingToFail(secret));
        } else {
            source = makeFile(QStringLiteral("fail.kyvEnc"),
                              mCodebaseStd::fEncryptZoneText("Fail", secret)
                                  + rawField("fail.txt"));
        }
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(QStringLiteral("output"))};
        QVERIFY(kyvtest::trigger(command));
        QCOMPARE(dialogs().explanations(), QStringList{message});
        // The failure is detected before anything reaches the chosen path.
        QVERIFY(!QFile::exists(path(QStringLiteral("output"))));
        // value(0) returns an empty string if the list is empty, so this also holds when no row
        // was added.
        QVERIFY(!feedback(window_).value(0).startsWith(QStringLiteral("Finished")));
    }

    void unsupportedOperations_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("source"); // relative; "folder" is a folder
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saveAsked");
        QTest::newRow("encrypt a folder") << encryptCommand << "folder"
                                          << "out.kyvEnc" << warning1001 << false;
        QTest::newRow("encrypt into a missing folder")
            << encryptCommand << "plain.txt"
            << "missing/out.kyvEnc" << warning1001 << true;
        QTest::newRow("decrypt a folder") << decryptCommand << "folder"
                                          << "out.txt" << warning1002 << false;
        QTest::newRow("decrypt into a missing folder") << decryptCommand << "good.kyvEnc"
                                                       << "missing/out.txt" << warning1002 << true;
        QTest::newRow("decrypt text that is not Base64")
            << decryptCommand << "notbase64.kyvEnc"
            << "out.txt" << QStringLiteral("Decryption Failed ...") << true;
        QTest::newRow("encrypt a pipe") << encryptCommand << "pipe"
                                        << "out.kyvEnc" << warning1001 << false;
        QTest::newRow("decrypt a pipe") << decryptCommand << "pipe"
                                        << "out.txt" << warning1002 << false;
        QTest::newRow("decrypt an endless device") << decryptCommand << "/dev/zero"
                                                   << "out.txt" << warning1002 << false;
    }

    void unsupportedOperations()
    {
        QFETCH(QString, command);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(bool, saveAsked);
        // Every row's possible sources are created each time; the row picks one by name.
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
        makeFile(QStringLiteral("plain.txt"), "plain");
        makeFile(QStringLiteral("good.kyvEnc"),
                 mCodebaseStd::fEncryptZoneText("good", secret) + rawField("g.txt"));
        makeFile(QStringLiteral("notbase64.kyvEnc"), "not Base64 at all!" + rawField("n.txt"));
        // A named pipe has no writer, so reading it would wait indefinitely.
        QVERIFY(kyvtest::makePipe(path(QStringLiteral("pipe"))));
        // Taken after setup, so it includes the pipe and the sample files; the final check proves
        // that the action added and removed nothing.
        const QStringList before = filesBelow(dir_.path());
        // "/dev/zero" is absolute and used as it stands; other sources are relative to the
        // temporary folder.
        dialogs().nextOpenFiles = {source.startsWith(QLatin1Char('/')) ? source : path(source)};
        dialogs().nextSaveFiles = {path(target)};
        {
            // A pipe would hold the window for good.
            const kyvtest::HangGuard guard(10, "a file action waits on its source");
            // The guard's scope covers only the trigger, so it has ended before the comparisons
            // run.
            QVERIFY(kyvtest::trigger(command));
        }
        QCOMPARE(dialogs().explanations(), QStringList{message});
        // Folders, pipes and devices are refused before the save dialog; a missing target folder
        // and non-Base64 text are found only after it.
        QCOMPARE(dialogs().saveCaptions.size(), saveAsked ? 1 : 0);
        QCOMPARE(filesBelow(dir_.path()), before);
    }

    // The boxes keep their fixed texts; the log tells why a file failed, in the system's
    // words: a full disk is not an unknown error.
    void failureReasonsGoToTheLog_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<std::optional<kyvtest::WriteFault>>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << QStringLiteral("missing/g.txt") << std::optional<kyvtest::WriteFault>()
            << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("full disk")
            << QStringLiteral("g.txt") << std::optional(kyvtest::WriteFault::FullDisk)
            << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("file size limit")
            << QStringLiteral("g.txt") << std::optional(kyvtest::WriteFault::FileSizeLimit)
            << QString::fromLocal8Bit(std::strerror(EFBIG));
    }

    void failureReasonsGoToTheLog()
    {
        QFETCH(QString, target);
        QFETCH(std::optional<kyvtest::WriteFault>, fault);
        QFETCH(QString, reason);
        const QString source = makeFile(QStringLiteral("good.kyvEnc"),
                                        mCodebaseStd::fEncryptZoneText("good", secret)
                                            + rawField("g.txt"));
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(target)};
        // The log line must carry the system's reason text; QtTest fails the row if this warning
        // is never printed.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Decrypting ") + source
                                                      + QStringLiteral(" failed: ") + reason));
        {
            // Room for two of the four clear bytes.
            std::optional<kyvtest::FailingWrites> failing;
            if (fault) {
                // "good" is four clear bytes; with 2 allowed, the write fails halfway through.
                failing.emplace(*fault, 2);
                // Without an active fault the row would pass for the wrong reason, or not test the
                // fault at all.
                QVERIFY(failing->active());
            }
            QVERIFY(kyvtest::trigger(decryptCommand));
        }
        QCOMPARE(dialogs().explanations(), QStringList{warning1002});
        // The half-written output is gone; only the source remains.
        QCOMPARE(filesBelow(dir_.path()), QStringList{QStringLiteral("good.kyvEnc")});
    }

    // While a file is written the window takes drops and refuses a second file action.
    void windowStaysResponsiveDuringAFile()
    {
        // Three full chunks, so the writer returns to the event loop several times mid-file.
        const QByteArray content = kyvtest::sampleBytes(3 * EncryptedFileCodec::clearChunkSize, 4);
        const QString source = makeFile(QStringLiteral("large.bin"), content);
        const QString other = makeFile(QStringLiteral("other.txt"), "other");
        bool wheelShown = false;
        // Runs during the write: drops a file, asks for a decryption and clicks BevelButton1, all
        // while the encryption is still running.
        WhileWriting during(window_, 2, [&] {
            wheelShown = !window_->pw1->isHidden();
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(other)});
            window_->lstDrop_DropObject(&files, Qt::CopyAction);
            QVERIFY(kyvtest::trigger(decryptCommand));
            window_->BevelButton1->click();
        });
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(QStringLiteral("large.kyvEnc"))};
        QVERIFY(kyvtest::trigger(encryptCommand));
        // Stopped before the checks so the callback cannot run again during them.
        during.stop();

        // The row's own turn, then one per chunk.
        QVERIFY2(during.turns >= 4, qPrintable(QString::number(during.turns)));
        QVERIFY(wheelShown);
        // The drop was taken while the file was being written.
        QCOMPARE(kyvtest::dropped(window_), QStringList{other});
        // Neither the second file action nor the batch started.
        QCOMPARE(dialogs().openCaptions.size(), 1);
        // No box was shown, neither for the refusal nor for the batch button.
        QCOMPARE(dialogs().explanations(), QStringList());
        QVERIFY(kyvtest::entries(desktop_).isEmpty());
        // The refused requests added no rows above the finished encryption.
        QCOMPARE(feedback(window_).value(0), QStringLiteral("Finished: large.kyvEnc"));
        QCOMPARE(readFile(path(QStringLiteral("large.kyvEnc"))),
                 mCodebaseStd::fEncryptZoneText(content, secret) + rawField("large.bin"));
    }

    // A desktop name taken by another writer while a document is decrypted (a second copy
    // of the program) stays: the output takes the next free name, and the box names it.
    void documentNameTakenWhileDecrypting()
    {
        // Three chunks give WhileWriting a turn before the output is renamed into place.
        const QByteArray content = kyvtest::sampleBytes(3 * EncryptedFileCodec::clearChunkSize, 6);
        const QString source = makeFile(QStringLiteral("report.kyvEnc"),
                                        mCodebaseStd::fEncryptZoneText(content, secret)
                                            + rawField("report.bin"));
        const QString taken = desktop_ + QStringLiteral("/report.bin");
        // Claims the desktop name mid-decryption, after any earlier free-name check but before the
        // final naming.
        WhileWriting during(window_, 2, [&] { QVERIFY(writeFile(taken, "someone else's")); });
        App()->pOpenedFile = source;
        window_->sDecryptBinaryFile();
        during.stop();
        QCOMPARE(dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Decrypted File:  report (2).bin\nLocated on Your Desktop ...")});
        // The other writer's file is left untouched, not replaced.
        QCOMPARE(readFile(taken), QByteArray("someone else's"));
        QCOMPARE(readFile(desktop_ + QStringLiteral("/report (2).bin")), content);
        // Only the two files: no temporary file remains on the desktop.
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("report (2).bin"), QStringLiteral("report.bin")}));
    }

    // A decryption whose final naming fails says so, and names no place.
    void decryptionNamingFails_data()
    {
        QTest::addColumn<bool>("documentMode");
        QTest::newRow("document mode, the desktop moves away") << true;
        QTest::newRow("save dialog, a folder takes the name") << false;
    }

    void decryptionNamingFails()
    {
        QFETCH(bool, documentMode);
        const QByteArray content = kyvtest::sampleBytes(3 * EncryptedFileCodec::clearChunkSize, 7);
        const QString source = makeFile(QStringLiteral("report.kyvEnc"),
                                        mCodebaseStd::fEncryptZoneText(content, secret)
                                            + rawField("report.bin"));
        const QString target = path(QStringLiteral("report.bin"));
        // The desktop is renamed here during the write; the name is cleared first in case an
        // earlier run left it behind.
        const QString moved = desktop_ + QStringLiteral("-moved");
        QDir(moved).removeRecursively();
        WhileWriting during(window_, 2, [&] {
            // Either the desktop disappears, or a folder appears under the chosen output name,
            // both while the file is being written.
            QVERIFY(documentMode ? QDir().rename(desktop_, moved) : QDir().mkpath(target));
        });
        if (documentMode) {
            App()->pOpenedFile = source;
        } else {
            dialogs().nextOpenFiles = {source};
            dialogs().nextSaveFiles = {target};
        }
        window_->sDecryptBinaryFile();
        during.stop();
        // The desktop is not moved back; the next init recreates it with mkpath.
        QDir(moved).removeRecursively();
        QCOMPARE(dialogs().explanations(), QStringList{warning1002});
        QVERIFY(!feedback(window_).value(0).startsWith(QStringLiteral("Finished")));
        // The partly written output is removed, and the folder made at the target does not count,
        // since filesBelow lists files only.
        QCOMPARE(filesBelow(dir_.path()), QStringList{QStringLiteral("report.kyvEnc")});
    }

    // A slow disk (a USB stick, a network folder) holds the final flush for as long as it
    // needs: meanwhile the window takes drops and shows its wheel; the file is whole after.
    void windowAnswersWhileTheOutputIsFlushed()
    {
        // One full chunk plus 5 bytes, so the output needs a final flush after a second, short
        // chunk.
        const QByteArray content = kyvtest::sampleBytes(EncryptedFileCodec::clearChunkSize + 5, 8);
        const QString source = makeFile(QStringLiteral("large.bin"), content);
        const QString other = makeFile(QStringLiteral("other.txt"), "other");
        kyvtest::HeldFlush held;
        bool wheelShown = false;
        QTimer whileHeld;
        // Fires on each pass of the event loop but acts only while the flush is held, then
        // releases it; without the release the encryption would never return.
        QObject::connect(&whileHeld, &QTimer::timeout, &whileHeld, [&] {
            if (!held.holding())
                return;
            wheelShown = !window_->pw1->isHidden();
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(other)});
            window_->lstDrop_DropObject(&files, Qt::CopyAction);
            held.release();
        });
        // An interval of 0 fires whenever the event loop is idle, including inside the
        // encryption's own waits.
        whileHeld.start(0);
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(QStringLiteral("large.kyvEnc"))};
        QVERIFY(kyvtest::trigger(encryptCommand));
        whileHeld.stop();
        // Proves the flush really waited for release and that the event loop ran meanwhile.
        QVERIFY2(held.heldUntilReleased(), "the window did not answer while the flush was held");
        QVERIFY(wheelShown);
        QCOMPARE(kyvtest::dropped(window_), QStringList{other});
        QCOMPARE(dialogs().explanations(), QStringList());
        QCOMPARE(feedback(window_).value(0), QStringLiteral("Finished: large.kyvEnc"));
        // After the released flush the file is complete, both chunks and the name field.
        QCOMPARE(readFile(path(QStringLiteral("large.kyvEnc"))),
                 mCodebaseStd::fEncryptZoneText(content, secret) + rawField("large.bin"));
    }

    // Closing the window stops the file at its next chunk; the window closes after it.
    void closingStopsTheFileAction()
    {
        const kyvtest::NotingWindowServer noTransitions;
        const QString source = makeFile(QStringLiteral("large.bin"),
                                        kyvtest::sampleBytes(3 * EncryptedFileCodec::clearChunkSize,
                                                             5));
        // QPointer becomes null once the window is deleted, which the final QTRY_VERIFY waits for.
        QPointer<wMain> window = window_;
        bool closedAtOnce = true;
        // close runs mid-file and must return false: the window refuses to close at once and
        // closes once the action has stopped.
        WhileWriting during(window_, 2, [&] { closedAtOnce = window->close(); });
        dialogs().nextOpenFiles = {source};
        dialogs().nextSaveFiles = {path(QStringLiteral("large.kyvEnc"))};
        QVERIFY(kyvtest::trigger(encryptCommand));
        during.stop();
        // The first close attempt was refused while the file action was running.
        QVERIFY(!closedAtOnce);
        QCOMPARE(dialogs().explanations(), QStringList());
        // The stopped encryption leaves no partial large.kyvEnc.
        QCOMPARE(kyvtest::entries(dir_.path()), QStringList{QStringLiteral("large.bin")});
        // QTRY_VERIFY keeps the event loop running until the deferred close has deleted the
        // window.
        QTRY_VERIFY(window.isNull());
        // cleanup reads window_->pw1, so a live window must be in place again.
        window_ = kyvtest::freshMainWindow();
        QVERIFY(window_);
    }
};

KYV_TEST_MAIN(TestFileActions)
#include "tst_fileactions.moc"

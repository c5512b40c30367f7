/*
 * Tests the main window's drop list and the batch encryption its button runs: dropped files become
 * rows, a double-click removes the selected row, and the button encrypts each row into the desktop
 * folder. Each case starts from a fresh main window with the batch secret set, both preferences
 * saved as FALSE and an emptied desktop folder, and ends by checking that the progress wheel is
 * hidden. Outputs are compared byte for byte with encrypted(), and feedback rows with the reading,
 * writing and finished sequence, newest first. Cases also cover rows added or removed during a
 * batch, folders, pipes, odd names and a missing desktop.
 */
#include "OddFiles.h"
#include "RecordingSpeech.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "Workspace.h"

#include "shell/StartupSteps.h"
#include "shell/TextCipher.h"
#include "shell/TextRoutines.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/Folders.h"
#include "shell/platform/ProgressWheel.h"
#include "workspace/Pictures.h"
#include "workspace/wMain.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using kyvtest::dialogs;
using kyvtest::feedback;
using kyvtest::readFile;

namespace {

// Typed into the secret field by init; encrypted() uses the same one to build expected outputs.
const QString secret = QStringLiteral("batch-s3cret");
// Shown for a folder or a pipe among the rows.
const QString warning1001 = QStringLiteral(
    "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\nDid You Attempt to Encrypt a Bundle ?");

QString countRow(int rows)
{
    // Three rows give "Files Added for Batch Encryption: 3".
    return QStringLiteral("Files Added for Batch Encryption: ") + QString::number(rows);
}

QStringList fileRows(const QString &outputName)
{
    // The three rows one file leaves, newest first: finished above writing above reading.
    return {QStringLiteral("Finished: ") + outputName, QStringLiteral("Writing File ..."),
            QStringLiteral("Reading File ...")};
}

QByteArray encrypted(const QByteArray &content, const QString &name)
{
    // Expected output: the encrypted content followed by what fFixStringLength gives for the
    // source name with 100 and "*", as UTF-8.
    return mCodebaseStd::fEncryptZoneText(content, secret)
           + mCodebaseStd::fFixStringLength(name, 100, QStringLiteral("*")).toUtf8();
}

// Drags the files over the drop list and drops them, as the desktop does.
bool dragAndDrop(wMain *window, const QStringList &files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    QWidget *target = window->lstDrop->viewport();
    // The viewport's centre, a point inside the list.
    const QPoint at = target->rect().center();
    // Drops only when the drag-enter was accepted, as a desktop drag would; false when either
    // event is refused.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class TestDropList : public QObject
{
    Q_OBJECT

private:
    // Source files for every case live here; QTemporaryDir removes the folder when the test object
    // goes.
    QTemporaryDir dir_;
    wMain *window_ = nullptr;
    // The folder the batch writes to; emptied and remade in init.
    QString desktop_;

    QString makeFile(const QString &name, const QByteArray &bytes) const
    {
        // Creates missing subfolders first, so names like "sub/three" work; an empty string on a
        // failed write then shows up as a wrong row.
        const QString file = dir_.filePath(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return kyvtest::writeFile(file, bytes) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        desktop_ = Folders::desktop();
    }

    void init()
    {
        dialogs().clear();
        // Both preferences FALSE; the cases that check spoken completion set the second one to
        // TRUE.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
        window_ = kyvtest::freshMainWindow();
        QVERIFY(window_);
        window_->edtSecret->setText(secret);
        // Emptied and remade, so entries() lists only this case's outputs.
        QDir(desktop_).removeRecursively();
        QDir().mkpath(desktop_);
    }

    // Runs after every case, so each one must leave the progress wheel hidden.
    void cleanup() { QVERIFY(window_->pw1->isHidden()); }

    void droppedFilesBecomeRows()
    {
        const QStringList first = {makeFile(QStringLiteral("one.txt"), "1"),
                                   makeFile(QStringLiteral("two.doc"), "2"),
                                   makeFile(QStringLiteral("sub/three"), "3")};
        QVERIFY(dragAndDrop(window_, first));
        // Rows keep the dropped order and the full paths, while the shown text is the bare name,
        // "three" for sub/three.
        QCOMPARE(kyvtest::dropped(window_), first);
        QCOMPARE(window_->lstDrop->item(2)->text(), QStringLiteral("three"));
        QCOMPARE(feedback(window_), QStringList{countRow(3)});
        // The count row also fills column 0, not only the message column.
        QVERIFY(!window_->lstFeedback->item(0, 0)->text().isEmpty());

        // The same file twice gives two rows; the count is of all rows.
        QVERIFY(dragAndDrop(window_, {first.at(0), first.at(0)}));
        QCOMPARE(kyvtest::dropped(window_), (first + QStringList{first.at(0), first.at(0)}));
        // The new count row goes on top: 3 rows plus 2 gives 5, above the earlier 3.
        QCOMPARE(feedback(window_), (QStringList{countRow(5), countRow(3)}));
        QVERIFY(dialogs().messages.isEmpty());
    }

    void dataWithoutFiles_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/any/where/file.txt"));
        const QUrl web(QStringLiteral("https://www.example.com/page.html"));
        QTest::newRow("text only") << QList<QUrl>() << "some text" << 0;
        // A web address first makes the drop give no rows; after a file it is skipped and both
        // files become rows.
        QTest::newRow("a web address first") << QList<QUrl>{web, file} << "" << 0;
        QTest::newRow("a web address after a file") << QList<QUrl>{file, web, file} << "" << 2;
    }

    void dataWithoutFiles()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        // Calls the drop handler directly, past the drag-enter check, so data the list would
        // refuse still reaches it; a count row is written even for 0 rows.
        window_->lstDrop_DropObject(&data, Qt::CopyAction);
        QCOMPARE(window_->lstDrop->count(), rows);
        QCOMPARE(feedback(window_), QStringList{countRow(rows)});
    }

    // Text dragged over the list is not offered to it.
    void textIsNotTakenByTheList()
    {
        QMimeData data;
        data.setText(QStringLiteral("dragged text"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_->lstDrop->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void doubleClickRemovesTheSelectedRow()
    {
        const QStringList files = {makeFile(QStringLiteral("a.txt"), "a"),
                                   makeFile(QStringLiteral("b.txt"), "b"),
                                   makeFile(QStringLiteral("c.txt"), "c")};
        QVERIFY(dragAndDrop(window_, files));
        const QRect second = window_->lstDrop->visualItemRect(window_->lstDrop->item(1));
        // A click selects row 1 first, then the double-click removes it, leaving the outer two
        // files.
        QTest::mouseClick(window_->lstDrop->viewport(), Qt::LeftButton, Qt::NoModifier,
                          second.center());
        QTest::mouseDClick(window_->lstDrop->viewport(), Qt::LeftButton, Qt::NoModifier,
                           second.center());
        QCOMPARE(kyvtest::dropped(window_), (QStringList{files.at(0), files.at(2)}));

        // With nothing selected a double-click removes nothing.
        window_->lstDrop->clearSelection();
        // Called directly with nothing selected; the count stays 2.
        window_->lstDrop_DoubleClick();
        QCOMPARE(window_->lstDrop->count(), 2);
        // A null drop adds no rows but still writes a count row, here of the 2 left.
        window_->lstDrop_DropObject(nullptr, Qt::CopyAction);
        QCOMPARE(feedback(window_).value(0), countRow(2));
    }

    void batchNeedsTheSecret()
    {
        // Puts a count row of 0 in feedback before the real drop, so the rows compared later are
        // not only the drop's.
        window_->lstDrop_DropObject(nullptr, Qt::CopyAction);
        QVERIFY(dragAndDrop(window_, {makeFile(QStringLiteral("a.txt"), "a")}));
        // Three characters, below the 4-character minimum, so the batch stops at the secret box
        // without adding a row, removing a row or writing a file.
        window_->edtSecret->setText(QStringLiteral("abc"));
        const QStringList rowsBefore = feedback(window_);
        window_->BevelButton1->click();
        QCOMPARE(dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Please Input a Shared Secret of 4-16 Characters before Proceeding ...")});
        QCOMPARE(feedback(window_), rowsBefore);
        QCOMPARE(window_->lstDrop->count(), 1);
        QVERIFY(kyvtest::entries(desktop_).isEmpty());
    }

    void emptyListDoesNothing()
    {
        // With no rows the button shows no box, adds no feedback row and writes nothing, even with
        // a valid secret.
        window_->BevelButton1->click();
        QVERIFY(dialogs().messages.isEmpty());
        QVERIFY(feedback(window_).isEmpty());
        QVERIFY(kyvtest::entries(desktop_).isEmpty());
    }

    // Every row to the desktop under its own name; a name taken on the desktop, by an
    // earlier file of the batch or by an earlier batch, is never replaced.
    void batchNeverReplacesAFileOnTheDesktop()
    {
        // Takes the first output name before the batch starts.
        QVERIFY(kyvtest::writeFile(QDir(desktop_).filePath(QStringLiteral("report.kyvEnc")),
                                   "keep me"));
        const QString txt = makeFile(QStringLiteral("report.txt"), "text report");
        const QString doc = makeFile(QStringLiteral("report.doc"), kyvtest::sampleBytes(5000));
        // No extension and no content; its output is notes.kyvEnc and holds only the encrypted
        // empty content and the name.
        const QString notes = makeFile(QStringLiteral("notes"), QByteArray());
        QVERIFY(dragAndDrop(window_, {txt, doc, notes}));
        // Lets the check show that batch rows go above old ones, with the drop's count row below
        // it.
        kyvtest::addEarlierRow(window_);

        window_->BevelButton1->click();
        QVERIFY(dialogs().messages.isEmpty());
        // The source extension is dropped: report.txt finds report.kyvEnc taken and gets report
        // (2), report.doc then gets report (3), and the kept file is untouched.
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("notes.kyvEnc"), QStringLiteral("report (2).kyvEnc"),
                              QStringLiteral("report (3).kyvEnc"),
                              QStringLiteral("report.kyvEnc")}));
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("report.kyvEnc"))),
                 QByteArray("keep me"));
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("report (2).kyvEnc"))),
                 encrypted("text report", QStringLiteral("report.txt")));
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("report (3).kyvEnc"))),
                 encrypted(kyvtest::sampleBytes(5000), QStringLiteral("report.doc")));
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("notes.kyvEnc"))),
                 encrypted(QByteArray(), QStringLiteral("notes")));
        // Three files give nine rows, newest first, then the earlier row and the drop's count row.
        const QStringList rows = fileRows(QStringLiteral("notes.kyvEnc"))
                                 + fileRows(QStringLiteral("report (3).kyvEnc"))
                                 + fileRows(QStringLiteral("report (2).kyvEnc"))
                                 + QStringList{QStringLiteral("earlier"), countRow(3)};
        QCOMPARE(feedback(window_), rows);
        QCOMPARE(window_->lstDrop->count(), 3);
        // Ends at the number of rows the batch went through.
        QCOMPARE(window_->pBatchCount, 3);

        // A second batch encrypts every row again, next to the first outputs.
        window_->BevelButton1->click();
        // Seven entries: the kept file, three first outputs and three new ones; report.txt takes
        // report (4), so report.doc lands on report (5) and notes on notes (2).
        QCOMPARE(kyvtest::entries(desktop_).size(), 7);
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("report (5).kyvEnc"))),
                 encrypted(kyvtest::sampleBytes(5000), QStringLiteral("report.doc")));
        QCOMPARE(readFile(QDir(desktop_).filePath(QStringLiteral("notes (2).kyvEnc"))),
                 encrypted(QByteArray(), QStringLiteral("notes")));
    }

    // A folder fails with its warning as soon as it is read, before anything is written
    // for it, and the batch goes on; the completion is spoken after the file whose number
    // is the row count, so not when that one failed.
    void folderAmongTheItems_data()
    {
        QTest::addColumn<int>("folderRow");
        QTest::addColumn<QStringList>("spoken");
        // Folder in row 1: the last file succeeds and completion is spoken; folder in row 2: the
        // last row failed and nothing is spoken.
        QTest::newRow("folder in the middle")
            << 1 << QStringList{QStringLiteral("Encrypshun Complete")};
        QTest::newRow("folder last") << 2 << QStringList();
    }

    void folderAmongTheItems()
    {
        QFETCH(int, folderRow);
        QFETCH(QStringList, spoken);
        kyvtest::RecordingSpeech speech;
        // The second preference TRUE, unlike init, so the completion can be spoken.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("TRUE"));
        const QString folder = dir_.filePath(QStringLiteral("a bundle"));
        QVERIFY(QDir().mkpath(folder));
        QStringList items = {makeFile(QStringLiteral("first.txt"), "1"),
                             makeFile(QStringLiteral("second.txt"), "2")};
        // The folder goes at folderRow among the two files, three rows in all.
        items.insert(folderRow, folder);
        QVERIFY(dragAndDrop(window_, items));
        QCOMPARE(window_->lstDrop->item(folderRow)->text(), QStringLiteral("a bundle"));
        QStringList rowsAtTheWarning;
        // Copies the feedback rows while the warning box is up, to see what the folder had left by
        // then.
        dialogs().whileMessageShown = [this, &rowsAtTheWarning](const DialogBackend::Message &) {
            rowsAtTheWarning = feedback(window_);
        };

        window_->BevelButton1->click();
        dialogs().whileMessageShown = nullptr;
        QCOMPARE(dialogs().explanations(), QStringList{warning1001});
        QStringList outputs = {QStringLiteral("first.kyvEnc"), QStringLiteral("second.kyvEnc")};
        QStringList rows = {countRow(3)};
        // Builds expected rows in batch order: each file puts its three rows on top, the folder
        // only a reading row; at the folder's turn the rows so far must equal the copy taken at
        // the warning.
        for (int row = 0; row < 3; ++row) {
            if (row != folderRow) {
                rows = fileRows(outputs.takeFirst()) + rows;
                continue;
            }
            rows.prepend(QStringLiteral("Reading File ..."));
            QCOMPARE(rowsAtTheWarning, rows);
        }
        QCOMPARE(feedback(window_), rows);
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("first.kyvEnc"), QStringLiteral("second.kyvEnc")}));
        // The folder still counts, giving 3.
        QCOMPARE(window_->pBatchCount, 3);
        QCOMPARE(speech.settled(), spoken);
    }

    // Rows dropped while the batch runs join it.
    void rowsDroppedDuringTheBatchJoinIt()
    {
        QVERIFY(dragAndDrop(window_, {makeFile(QStringLiteral("early.txt"), "e")}));
        const QString late = makeFile(QStringLiteral("late.txt"), "l");
        // Runs on an event-loop turn inside the batch the click starts, so the drop lands while
        // the batch is running.
        QTimer::singleShot(0, window_, [this, late] { QVERIFY(dragAndDrop(window_, {late})); });
        window_->BevelButton1->click();
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("early.kyvEnc"), QStringLiteral("late.kyvEnc")}));
        QCOMPARE(window_->pBatchCount, 2);
    }

    // A row double-clicked away while the batch runs leaves every other row in the batch:
    // the one after it is not skipped.
    void rowRemovedDuringTheBatch()
    {
        const QString one = makeFile(QStringLiteral("one.txt"), "1");
        const QString two = makeFile(QStringLiteral("two.txt"), "2");
        const QString three = makeFile(QStringLiteral("three.txt"), "3");
        QVERIFY(dragAndDrop(window_, {one, two, three}));
        // While the first row's file is at work.
        QTimer::singleShot(0, window_, [this] {
            window_->lstDrop->setCurrentRow(0);
            // Removes row 0, the file at work; the remaining rows must all still be encrypted.
            window_->lstDrop_DoubleClick();
        });
        window_->BevelButton1->click();
        QCOMPARE(kyvtest::dropped(window_), (QStringList{two, three}));
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("one.kyvEnc"), QStringLiteral("three.kyvEnc"),
                              QStringLiteral("two.kyvEnc")}));
        QVERIFY(dialogs().messages.isEmpty());
    }

    // A single-file command during the batch is refused and does not upset its count.
    void singleFileCommandDuringTheBatch()
    {
        kyvtest::RecordingSpeech speech;
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("TRUE"));
        QVERIFY(dragAndDrop(window_, {makeFile(QStringLiteral("one.txt"), "1"),
                                      makeFile(QStringLiteral("two.txt"), "2")}));
        QTimer::singleShot(0, window_, [] {
            // At rest this command resets pBatchCount to 0; during the batch it opens no file
            // dialog, shows no box and leaves the count at 2.
            QVERIFY(kyvtest::trigger(QStringLiteral("EncryptionEncryptaBinaryFile")));
        });
        window_->BevelButton1->click();
        QVERIFY(dialogs().openCaptions.isEmpty());
        QVERIFY(dialogs().messages.isEmpty());
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("one.kyvEnc"), QStringLiteral("two.kyvEnc")}));
        QCOMPARE(window_->pBatchCount, 2);
        // Completion is spoken once, for the batch alone.
        QCOMPARE(speech.settled(), QStringList{QStringLiteral("Encrypshun Complete")});
    }

    // Files named from outside reach the desktop under their own names, cut to what the
    // folder takes; a pipe among them is refused at once and the batch goes on.
    void outsideNamesInTheBatch()
    {
        // 84 copies of one character; the output name keeps the first 82 plus ".kyvEnc".
        const QString han84(84, QChar(0x5BC6));
        // A leading colon must survive into the output name and the shown row text.
        const QString colon = makeFile(QStringLiteral("in/:notes.txt"), "colon notes");
        const QString longName = makeFile(QStringLiteral("in/") + han84,
                                          kyvtest::sampleBytes(2000, 7));
        const QString pipe = dir_.filePath(QStringLiteral("in/pipe"));
        // A named pipe among the rows; the batch is expected to refuse it with warning 1001 and go
        // on.
        QVERIFY(kyvtest::makePipe(pipe));
        QVERIFY(dragAndDrop(window_, {colon, pipe, longName}));
        QCOMPARE(window_->lstDrop->item(0)->text(), QStringLiteral(":notes.txt"));

        // stillEmpty at the end checks that nothing was written into the working folder.
        const kyvtest::InEmptyWorkingFolder working(dir_.filePath(QStringLiteral("cwd")));
        {
            // Scoped to the click alone, with a message naming the pipe wait.
            const kyvtest::HangGuard guard(10, "the batch waits on a pipe");
            window_->BevelButton1->click();
        }
        QCOMPARE(dialogs().explanations(), QStringList{warning1001});
        const QString longOutput = han84.left(82) + QStringLiteral(".kyvEnc");
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral(":notes.kyvEnc"), longOutput}));
        QCOMPARE(readFile(desktop_ + QStringLiteral("/:notes.kyvEnc")),
                 encrypted("colon notes", QStringLiteral(":notes.txt")));
        // The cut applies only to the output name; the full 84-character name is inside the
        // encrypted bytes.
        QCOMPARE(readFile(desktop_ + QLatin1Char('/') + longOutput),
                 encrypted(kyvtest::sampleBytes(2000, 7), han84));
        QVERIFY(working.stillEmpty());
    }

    // Without a desktop folder each file is told it cannot be written, and still counts.
    void noDesktopFolder()
    {
        QVERIFY(QDir(desktop_).removeRecursively());
        // A plain file takes the desktop folder's path, so no output can be opened.
        QVERIFY(kyvtest::writeFile(desktop_, "a file where the desktop folder should be"));
        QVERIFY(dragAndDrop(window_, {makeFile(QStringLiteral("a.txt"), "a"),
                                      makeFile(QStringLiteral("b.txt"), "b")}));
        // The box keeps its text; the log says why.
        for (int file = 0; file < 2; ++file)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "Batch encryption failed: .*desktop")));
        window_->BevelButton1->click();
        QCOMPARE(dialogs().explanations(),
                 QStringList(2, QStringLiteral("Problem Opening File for WRITE ...")));
        // Both failed files still count, giving 2.
        QCOMPARE(window_->pBatchCount, 2);
        // init only removes a folder at this path, so the file must go here for later cases.
        QVERIFY(QFile::remove(desktop_));
    }
};

// TestDropList is declared in this source, hence the moc include that follows.
KYV_TEST_MAIN(TestDropList)
#include "tst_droplist.moc"

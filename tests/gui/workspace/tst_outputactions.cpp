/*
 * Drives the File and Send entries through mMenu by object name and checks what each does to the
 * main window's panes and to dialogs, printing, speech, the mail link and the clipboard. Dialog
 * answers and reports go through kyvtest::dialogs(). Before each test, init() clears it and
 * restores the pane texts, the secret and platform "M", so verifyPanesUntouched() can spot any
 * change. Fixtures are written into a temporary folder, where initTestCase also makes a pipe and a
 * link to the zero device once. Tests whose reading might never end run in a child process with a
 * time limit, and cleanup() waits for speech threads so one test's speaking cannot reach the next.
 */
#include "CaseInChild.h"
#include "ClipboardRecorder.h"
#include "LogRecorder.h"
#include "OddFiles.h"
#include "RecordingSpeech.h"
#include "TestMain.h"
#include "UrlRecorder.h"

#include "shell/StartupSteps.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/RegularFile.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// A missing entry stops the whole run with qFatal instead of failing one check. The helper returns
// void, which also lets it be called from the lambda passed to ClipboardRecorder.
void choose(const char *itemName)
{
    QAction *item = mMenu::instance()->item(QString::fromUtf8(itemName));
    if (!item)
        qFatal("no menu item %s", itemName);
    item->trigger();
}

// init() puts these texts back before every test, and verifyPanesUntouched() compares against
// them.
const QString cipherBefore = QStringLiteral("cipher text already there");
const QString clearBefore = QStringLiteral("clear text already there");
// Opening the odd files below takes no time at all; reading them whole never ends.
constexpr int readLimitMs = 20000;

} // namespace

class TestOutputActions : public QObject
{
    Q_OBJECT

private:
    // Temporary folder for every fixture. files_ numbers the message files, so each writeFile
    // call, and each data row, gets a fresh path.
    QTemporaryDir dir_;
    kyvtest::RecordingSpeech spoken_;
    wMain *window_ = nullptr;
    int files_ = 0;

    // A failed open or a short write ends the run, since later checks would read a wrong fixture.
    QString writeFile(const QByteArray &contents)
    {
        const QString path = dir_.filePath(QStringLiteral("message%1.txt").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write the fixture");
        return path;
    }

    // The xMessage field must match the cipher pane as well as the pane's text.
    void verifyPanesUntouched()
    {
        QCOMPARE(window_->edtCipherText->toPlainText(), cipherBefore);
        QCOMPARE(window_->xMessage, cipherBefore);
        QCOMPARE(window_->edtClearText->toPlainText(), clearBefore);
    }

private slots:
    // speechRefusedOnLinux switches the platform to "L". init() sets "M" again so that the change
    // does not carry into later tests.
    void initTestCase()
    {
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        window_ = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QVERIFY(kyvtest::makePipe(dir_.filePath(QStringLiteral("pipe"))));
        QVERIFY(kyvtest::linkToZeroDevice(dir_.filePath(QStringLiteral("zero"))));
    }

    void init()
    {
        kyvtest::dialogs().clear();
        kyvtest::dialogs().printerAnswer = nullptr;
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        spoken_.clear();
        window_->edtCipherText->setPlainText(cipherBefore);
        window_->xMessage = cipherBefore;
        window_->edtClearText->setPlainText(clearBefore);
        window_->edtSecret->setText(QStringLiteral("secret"));
    }

    // Speech runs on threads; waiting until none run keeps one test's speaking out of the next
    // test's recording.
    void cleanup() { QTRY_COMPARE(spoken_.threadsRunning(), 0); }

    void messageFileFillsTheCipherPane_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::newRow("element of line 2")
            << QByteArray("<xHeader>From a friend</xHeader>\n<xMessage>QUJD+/9z=</xMessage>\n")
            << QStringLiteral("QUJD+/9z=");
        QTest::newRow("only what lies between the tags")
            << QByteArray("<xHeader></xHeader>\nbefore <xMessage>a b\tc</xMessage> after\n")
            << QStringLiteral("a b\tc");
        QTest::newRow("lines after the second are not read")
            << QByteArray("h\n<xMessage>second</xMessage>\n<xMessage>third</xMessage>\n")
            << QStringLiteral("second");
        QTest::newRow("no line end after line 2")
            << QByteArray("h\n<xMessage>last</xMessage>") << QStringLiteral("last");
        QTest::newRow("CR LF line ends")
            << QByteArray("<xHeader>h</xHeader>\r\n<xMessage>crlf</xMessage>\r\n")
            << QStringLiteral("crlf");
        QTest::newRow("CR line ends")
            << QByteArray("<xHeader>h</xHeader>\r<xMessage>cr</xMessage>\r")
            << QStringLiteral("cr");
        QTest::newRow("empty first line")
            << QByteArray("\n<xMessage>x</xMessage>\n") << QStringLiteral("x");
        QTest::newRow("UTF-8 value")
            << QByteArray("h\n<xMessage>caf\xC3\xA9 \xF0\x9F\x94\x91</xMessage>\n")
            << QStringLiteral("caf\u00E9 \U0001F511");
        QTest::newRow("one line") << QByteArray("<xHeader>only a header</xHeader>\n") << QString();
        QTest::newRow("the element on line 1")
            << QByteArray("<xMessage>misplaced</xMessage>") << QString();
        QTest::newRow("line 2 without the tags") << QByteArray("h\nQUJDRA==\n") << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
        // A long message is a long line: it arrives whole.
        const QByteArray longCipher(300 * 1024, 'Q');
        QTest::newRow("300 KiB message")
            << QByteArray("h\n<xMessage>" + longCipher + "</xMessage>\n")
            << QString::fromLatin1(longCipher);
    }

    // The dialog recorder answers with the queued path. The dialog's caption, prompt and suggested
    // name are checked, and neither the clear pane nor the secret may change. Malformed rows also
    // raise no message box.
    void messageFileFillsTheCipherPane()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        const QString secret = window_->edtSecret->text();
        kyvtest::dialogs().nextOpenFiles = {writeFile(contents)};

        choose("FileOpen");

        QCOMPARE(kyvtest::dialogs().openCaptions,
                 QStringList{QStringLiteral("Select Encrypted File")});
        QCOMPARE(kyvtest::dialogs().openPrompts, QStringList{QStringLiteral("KyvDecrypt Open")});
        QCOMPARE(kyvtest::dialogs().openSuggestions, QStringList{QStringLiteral("cipher")});
        QCOMPARE(window_->xMessage, message);
        QCOMPARE(window_->edtCipherText->toPlainText(), message);
        QCOMPARE(window_->edtClearText->toPlainText(), clearBefore);
        QCOMPARE(window_->edtSecret->text(), secret);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    // Nothing is queued in nextOpenFiles, so the open dialog returns no file. The dialog is shown
    // once, and no pane changes.
    void cancelledOpenDialogChangesNothing()
    {
        choose("FileOpen");
        QCOMPARE(kyvtest::dialogs().openCaptions.size(), 1);
        verifyPanesUntouched();
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    // Four paths that cannot be read as a message file: missing, a folder, a pipe nobody writes
    // to, and a device that never ends.
    void unreadableMessageFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("gone") << dir_.filePath(QStringLiteral("no such file"));
        QTest::newRow("a folder") << dir_.path();
        // Nobody writes to the pipe, and the device never ends.
        QTest::newRow("a pipe") << dir_.filePath(QStringLiteral("pipe"));
        QTest::newRow("link to /dev/zero") << dir_.filePath(QStringLiteral("zero"));
    }

    void unreadableMessageFile()
    {
        // Runs in a child process limited to readLimitMs, so a read that never returns fails this
        // row instead of hanging the run.
        KYV_CONTINUE_IN_CHILD(readLimitMs);
        QFETCH(QString, path);
        kyvtest::dialogs().nextOpenFiles = {path};
        const kyvtest::LogRecorder log;
        choose("FileOpen");
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{
                     QStringLiteral("O1: An Error Occurred Opening Text Input Stream ...")});
        // The box can't say why; the log does, once.
        QCOMPARE(log.count(QRegularExpression(QStringLiteral("^Message file %1 not read: .+$")
                                                  .arg(QRegularExpression::escape(path)))),
                 1);
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
        verifyPanesUntouched();
    }

    // The first two lines are read from the file's first messageTextLimit bytes: a
    // message that ends within them loads whole; one that does not is refused, never
    // loaded in part, and the panes keep their text.
    void messageFileAtTheReadingBound_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message"); // null: refused
        const QByteArray head = "<xHeader>h</xHeader>\n<xMessage>";
        const QByteArray tail = "</xMessage>";
        // The limit minus the 31 bytes of head and the 11 of tail. With it, file(fits, "") is
        // exactly messageTextLimit bytes long and the closing tag ends on the bound.
        const qint64 fits = RegularFile::messageTextLimit - head.size() - tail.size();
        const auto file = [&](qint64 cipher, const QByteArray &after) -> QByteArray {
            return head + QByteArray(cipher, 'Q') + tail + after;
        };
        const QString whole(fits, QLatin1Char('Q'));
        QTest::newRow("ends at the bound") << file(fits, "") << whole;
        QTest::newRow("its line end just past the bound")
            << file(fits, "\n<xMessage>third</xMessage>\n") << whole;
        QTest::newRow("CR LF just past the bound") << file(fits, "\r\n") << whole;
        // One more cipher byte pushes the closing tag one byte past the bound, so the message is
        // refused even when a line end follows.
        QTest::newRow("one byte past the bound") << file(fits + 1, "") << QString();
        QTest::newRow("one byte past the bound, then a line end")
            << file(fits + 1, "\n") << QString();
    }

    void messageFileAtTheReadingBound()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        kyvtest::dialogs().nextOpenFiles = {writeFile(contents)};
        choose("FileOpen");
        // A null expected message marks a refused row. The whole-message rows hold a non-null
        // string.
        if (message.isNull()) {
            QCOMPARE(kyvtest::dialogs().explanations(),
                     QStringList{
                         QStringLiteral("O1: An Error Occurred Opening Text Input Stream ...")});
            verifyPanesUntouched();
            return;
        }
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QCOMPARE(window_->xMessage, message);
        QCOMPARE(window_->edtCipherText->toPlainText(), message);
    }

    // Past a first line of 100 MB, line 2 is out of reach: refused, and memory stays
    // bounded.
    void headerLinePastTheBound()
    {
        // The first line alone is far larger than the reading bound. The child process and time
        // limit catch a reader that would try to take it all in.
        KYV_CONTINUE_IN_CHILD(readLimitMs);
        const QString path = dir_.filePath(QStringLiteral("huge.txt"));
        QVERIFY(kyvtest::writeHugeFirstLine(path, "<xHeader>h</xHeader>",
                                            "<xMessage>QUJD</xMessage>\n"));
        kyvtest::dialogs().nextOpenFiles = {path};
        choose("FileOpen");
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{
                     QStringLiteral("O1: An Error Occurred Opening Text Input Stream ...")});
        verifyPanesUntouched();
    }

    // Save shows no dialog and no box, and leaves every pane as it was.
    void saveDoesNothing()
    {
        choose("FileSave");
        verifyPanesUntouched();
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QVERIFY(kyvtest::dialogs().openCaptions.isEmpty());
        QVERIFY(kyvtest::dialogs().saveCaptions.isEmpty());
    }

    void printsTheClearPaneInItsFont()
    {
        // The print dialog is answered by printing to a PDF file. The font set on the clear pane
        // must appear by name inside that PDF.
        const QString pdf = dir_.filePath(QStringLiteral("clear.pdf"));
        kyvtest::dialogs().printTo(pdf);
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSize(12);
        window_->edtClearText->setFont(serif);

        choose("FilePrintClearText");

        QCOMPARE(kyvtest::dialogs().printerAsked, 1);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray printed = file.readAll();
        QVERIFY(printed.startsWith("%PDF"));
        QVERIFY2(printed.contains("DejaVuSerif"), "the pane's font is not in the document");
    }

    void emptyClearPaneHasNothingToPrint()
    {
        // An empty clear pane gives an explanation box before any printer is asked for.
        kyvtest::dialogs().printTo(dir_.filePath(QStringLiteral("none.pdf")), false);
        window_->edtClearText->clear();
        choose("FilePrintClearText");
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral("There is Nothing to Print ...")});
        QCOMPARE(kyvtest::dialogs().printerAsked, 0);
    }

    void speaksTheClearPane_data()
    {
        QTest::addColumn<QString>("clearText");
        QTest::addColumn<QString>("useSpeech");
        // The second argument to sSavePrefs is the speech preference. The "speech off" row shows
        // that speaking ignores it, and the empty pane is spoken as empty text without a box.
        QTest::newRow("speech on") << QStringLiteral("Read this aloud.") << QStringLiteral("TRUE");
        QTest::newRow("speech off still speaks")
            << QStringLiteral("Read this aloud.") << QStringLiteral("FALSE");
        QTest::newRow("empty pane") << QString() << QStringLiteral("TRUE");
    }

    void speaksTheClearPane()
    {
        QFETCH(QString, clearText);
        QFETCH(QString, useSpeech);
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), useSpeech);
        window_->edtClearText->setPlainText(clearText);

        choose("FileSpeakClearText");

        // Speech happens on a thread, so the recorded texts are polled until they arrive.
        QTRY_COMPARE(spoken_.texts, QStringList{clearText});
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    void speechRefusedOnLinux()
    {
        // Platform "L" refuses speech with a warning, before any speech thread is made.
        mCodeBaseGlv::SETpPlatform(QStringLiteral("L"));
        choose("FileSpeakClearText");
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral("Sorry: Speech is Not Supported on Linux ...")});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
        QCOMPARE(spoken_.threadsMade(), 0);
        QCOMPARE(spoken_.settled(), QStringList());
    }

    // Rows hold characters with a meaning in mailto links or percent-encoding, non-ASCII text, and
    // a 40000-character body.
    void mailCarriesTheCipherTextExactly_data()
    {
        QTest::addColumn<QString>("cipherText");
        QTest::newRow("Base64 signs") << QStringLiteral("QUJD+/9z+w==");
        QTest::newRow("blanks and line ends") << QStringLiteral("QUJD RA==\nRUZH\n\nSA==  ");
        QTest::newRow("link delimiters") << QStringLiteral("a&body=b?subject=c#d%20e;f,g");
        QTest::newRow("upper and lower case") << QStringLiteral("AbCdEf");
        QTest::newRow("beyond ASCII") << QStringLiteral("caf\u00E9 \U0001F511");
        QTest::newRow("long") << QStringLiteral("QUJDRA+/").repeated(5000);
    }

    void mailCarriesTheCipherTextExactly()
    {
        QFETCH(QString, cipherText);
        window_->edtCipherText->setPlainText(cipherText);
        // The comparison uses the text the pane shows after setPlainText, not the raw row value.
        const QString shown = window_->edtCipherText->toPlainText();
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));

        choose("SendCopytoEmail");

        QCOMPARE(mail.urls.size(), 1);
        const QUrl link = mail.urls.first();
        QVERIFY(link.isValid());
        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), QStringLiteral("message@kyvan.example.com"));
        // The decoded link must carry exactly two query fields, subject and body, with the body
        // equal to the pane text.
        const QUrlQuery query(link);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("[ Encrypted Message via KyvDecrypt ]"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), shown);
        // What goes to the mail program: nothing a reader could take for a blank or a delimiter.
        const QByteArray sent = link.toEncoded();
        // Takes everything after the first '?'. Only the two delimiting '=' and the one '&' may
        // stay raw, so cipher padding such as "==" must arrive percent-encoded.
        const QByteArray fields = sent.mid(sent.indexOf('?') + 1);
        for (const char raw : {' ', '+', '/', '\n', '[', '#'})
            QVERIFY2(!fields.contains(raw),
                     qPrintable(QStringLiteral("raw %1 in the link").arg(QLatin1Char(raw))));
        QCOMPARE(fields.count('='), 2);
        QCOMPARE(fields.count('&'), 1);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    // An empty cipher pane gives an information box, and no mailto link is opened.
    void mailNeedsCipherText()
    {
        window_->edtCipherText->clear();
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        choose("SendCopytoEmail");
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral("Please Enter Encrypted Text to Proceed ...")});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("INFORMATION:"));
        QVERIFY(mail.urls.isEmpty());
    }

    void clipboardTakesTheCipherPane_data()
    {
        QTest::addColumn<QString>("cipherText");
        QTest::newRow("cipher text") << QStringLiteral("QUJD+/9z\nRUZH==");
        QTest::newRow("empty pane empties the clipboard") << QString();
    }

    void clipboardTakesTheCipherPane()
    {
        QFETCH(QString, cipherText);
        window_->edtCipherText->setPlainText(cipherText);
        // Something else first, so that an empty pane must empty the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        kyvtest::ClipboardRecorder clipboard;
        QCOMPARE(clipboard.run([] { choose("SendCopytoClipboard"); }), cipherText);
        QCOMPARE(clipboard.writes, 1);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }
};

KYV_TEST_MAIN(TestOutputActions)
#include "tst_outputactions.moc"

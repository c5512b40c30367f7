/*
 * GUI tests for the encrypt and decrypt commands of the main window. Each case gets a fresh wMain,
 * fills the secret field and the text panes, and fires a command by name through kyvtest::trigger.
 * It then checks the dialogs recorded by kyvtest::dialogs(), both panes, the rows of the feedback
 * table and the character count. A refused command must leave the panes and the earlier feedback
 * row alone. A finished command must replace the table with the two finished rows. The speech case
 * switches the second preference on for its run and sets it back to "FALSE" at the end.
 */
#include "RecordingSpeech.h"
#include "TestMain.h"
#include "Workspace.h"

#include "shell/StartupSteps.h"
#include "shell/TextCipher.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "workspace/Pictures.h"
#include "workspace/wMain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

// Expected refusal for a secret that is too short or missing, from either command.
const QString secretMessage = QStringLiteral(
    "Please Input a Shared Secret of 4-16 Characters before Proceeding ...");
// These command names go to kyvtest::trigger, and missingInputIsRefused also compares against
// encrypt to pick which pane is read and which is written.
const QString encrypt = QStringLiteral("EncryptionEncrypttheClearText");
const QString decrypt = QStringLiteral("EncryptionDecrypttheCipherText");
// Rows in the order kyvtest::feedback returns them after a command runs to the end, with any
// earlier row gone.
const QStringList finishedRows = {QStringLiteral("Finished ..."), QStringLiteral("Starting ...")};

} // namespace

class TestTextActions : public QObject
{
    Q_OBJECT

private:
    wMain *window_ = nullptr;

private slots:
    void initTestCase()
    {
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        // Both preferences start as "FALSE", and confirmationsFollowTheSpeechSwitch restores that
        // state when it ends.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
    }

    void init()
    {
        // Cleared so each case sees only the dialogs its own command raised.
        kyvtest::dialogs().clear();
        window_ = kyvtest::freshMainWindow();
        QVERIFY(window_);
    }

    void missingInputIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("message");
        // "abc" is one character short of the lower bound of 4.
        QTest::newRow("encrypt, 3 characters") << encrypt << "abc"
                                               << "clear" << secretMessage;
        // Four UTF-16 units, three characters.
        QTest::newRow("encrypt, 3 characters with an emoji")
            << encrypt << QStringLiteral("ab\U0001F600") << "clear" << secretMessage;
        // With both the secret and the pane missing, the secret sentence is expected, so the
        // secret is checked before the pane.
        QTest::newRow("encrypt, both missing") << encrypt << ""
                                               << "" << secretMessage;
        QTest::newRow("encrypt, empty pane")
            << encrypt << "abcd"
            << "" << QStringLiteral("Please Enter Clear Text to Proceed ...");
        // "AAAA" fills the pane so that only the secret can be at fault.
        QTest::newRow("decrypt, 3 characters") << decrypt << "abc"
                                               << "AAAA" << secretMessage;
        QTest::newRow("decrypt, both missing") << decrypt << ""
                                               << "" << secretMessage;
        QTest::newRow("decrypt, empty pane")
            << decrypt << "abcd"
            << "" << QStringLiteral("Please Enter Encrypted Text to Proceed ...");
    }

    void missingInputIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, secret);
        QFETCH(QString, pane);
        QFETCH(QString, message);
        // Encrypt reads the clear pane and writes the cipher pane, and decrypt does the reverse.
        QPlainTextEdit *source = command == encrypt ? window_->edtClearText
                                                    : window_->edtCipherText;
        QPlainTextEdit *target = command == encrypt ? window_->edtCipherText
                                                    : window_->edtClearText;
        source->setPlainText(pane);
        // A marker that shows the refused command did not write its output pane.
        target->setPlainText(QStringLiteral("left alone"));
        window_->edtSecret->setText(secret);
        // An earlier feedback row that must survive the refusal; after a finished command it would
        // be replaced by finishedRows.
        kyvtest::addEarlierRow(window_);

        QVERIFY(kyvtest::trigger(command));
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{message});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("INFORMATION:"));
        QCOMPARE(source->toPlainText(), pane);
        QCOMPARE(target->toPlainText(), QStringLiteral("left alone"));
        QCOMPARE(kyvtest::feedback(window_), QStringList{QStringLiteral("earlier")});
    }

    void encryptThenDecryptGivesTheTextBack_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("clear");
        // "abcd" is the lower bound of 4 characters.
        QTest::newRow("4 characters") << "abcd"
                                      << "Meet me at noon.";
        // The secret is 8 characters but 9 UTF-16 units, and the text mixes 1-, 2- and 4-byte
        // UTF-8.
        QTest::newRow("accents, CJK and an emoji")
            << QStringLiteral("s\u00E9cr\u00E8t-\U0001F511")
            << QStringLiteral("Gr\u00FC\u00DFe, \u4E16\u754C \U0001F600\nzwei");
        // "16-characters-ok" is exactly 16 characters, the upper bound.
        QTest::newRow("only a line end") << "16-characters-ok"
                                         << "\n";
    }

    void encryptThenDecryptGivesTheTextBack()
    {
        QFETCH(QString, secret);
        QFETCH(QString, clear);
        window_->edtSecret->setText(secret);
        window_->edtClearText->setPlainText(clear);
        kyvtest::addEarlierRow(window_);

        QVERIFY(kyvtest::trigger(encrypt));
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        // The expected cipher comes from calling the cipher directly on the UTF-8 bytes. The
        // window must show the same bytes read as Latin-1.
        const QByteArray expected = mCodebaseStd::fEncryptZoneText(clear.toUtf8(), secret);
        QCOMPARE(window_->edtCipherText->toPlainText(), QString::fromLatin1(expected));
        QCOMPARE(kyvtest::feedback(window_), finishedRows);
        for (int row = 0; row < 2; ++row)
            QVERIFY(!window_->lstFeedback->item(row, 0)->text().isEmpty());

        // Emptied so that only the decryption can put the clear text back.
        window_->edtClearText->clear();
        QVERIFY(kyvtest::trigger(decrypt));
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QCOMPARE(window_->edtClearText->toPlainText(), clear);
        QCOMPARE(kyvtest::feedback(window_), finishedRows);
        // The count is in code points, not UTF-16 units. "Grüße, 世界 😀\nzwei" counts 16, while its
        // QString size is 17.
        QCOMPARE(window_->edtCharCount->text(), QString::number(clear.toUcs4().size()));
    }

    // Output feedback has no integrity check: a wrong secret gives other text, quietly.
    void wrongSecretGivesOtherTextWithoutAWarning()
    {
        window_->edtSecret->setText(QStringLiteral("right-secret"));
        window_->edtClearText->setPlainText(QStringLiteral("the clear text"));
        QVERIFY(kyvtest::trigger(encrypt));
        window_->edtSecret->setText(QStringLiteral("wrong-secret"));
        QVERIFY(kyvtest::trigger(decrypt));
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        // Only the difference is checked, since no dialog or feedback row tells the two secrets
        // apart.
        QVERIFY(window_->edtClearText->toPlainText() != QStringLiteral("the clear text"));
        QCOMPARE(kyvtest::feedback(window_), finishedRows);
    }

    // Pasted text that is not cipher text comes back unchanged, with the cipher's warning.
    void textThatIsNotCipherText()
    {
        // A valid secret, so the refusal comes from the cipher and not from the input check.
        window_->edtSecret->setText(QStringLiteral("abcd"));
        window_->edtCipherText->setPlainText(QStringLiteral("not cipher text!"));
        QVERIFY(kyvtest::trigger(decrypt));
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral("Decryption Failed ...")});
        // On a failed decryption the clear pane receives the pasted text as it stands.
        QCOMPARE(window_->edtClearText->toPlainText(), QStringLiteral("not cipher text!"));
        QCOMPARE(kyvtest::feedback(window_), finishedRows);
    }

    void characterCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("count");
        QTest::newRow("empty") << ""
                               << "0";
        // Three precomposed letters count 3.
        QTest::newRow("three accented letters") << QStringLiteral("\u00E9\u00E0\u00FC") << "3";
        // An "e" followed by a combining accent counts 2, so code points are counted, not what the
        // eye sees as letters.
        QTest::newRow("decomposed accent: two characters") << QStringLiteral("e\u0301") << "2";
        QTest::newRow("an emoji") << QStringLiteral("\U0001F600") << "1";
        // Each line end counts as one character, giving 4.
        QTest::newRow("line ends count") << "a\nb\n"
                                         << "4";
    }

    void characterCount()
    {
        QFETCH(QString, text);
        QFETCH(QString, count);
        // The pane changes to "x" first, so even the empty row is a real change from what was
        // there.
        window_->edtClearText->setPlainText(QStringLiteral("x"));
        window_->edtClearText->setPlainText(text);
        QCOMPARE(window_->edtCharCount->text(), count);
    }

    void confirmationsFollowTheSpeechSwitch_data()
    {
        QTest::addColumn<QString>("useSpeech");
        QTest::addColumn<QStringList>("spoken");
        QTest::newRow("on") << "TRUE"
                            << QStringList{QStringLiteral("Encrypshun Complete"),
                                           QStringLiteral("Decrypshun Complete")};
        QTest::newRow("off") << "FALSE" << QStringList();
    }

    void confirmationsFollowTheSpeechSwitch()
    {
        QFETCH(QString, useSpeech);
        QFETCH(QStringList, spoken);
        kyvtest::RecordingSpeech speech;
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), useSpeech);
        window_->edtSecret->setText(QStringLiteral("abcd"));
        window_->edtClearText->setPlainText(QStringLiteral("spoken"));
        QVERIFY(kyvtest::trigger(encrypt));
        // mid(0, 1) gives the first confirmation when speech is on, and an empty list when it is
        // off.
        QCOMPARE(speech.settled(), spoken.mid(0, 1));
        QVERIFY(kyvtest::trigger(decrypt));
        QCOMPARE(speech.settled(), spoken);
        // Speech is switched off again so that later cases stay silent.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
    }
};

KYV_TEST_MAIN(TestTextActions)
#include "tst_textactions.moc"

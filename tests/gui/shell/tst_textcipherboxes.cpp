/*
 * Checks fEncryptZoneText and fDecryptZoneText. A good round trip matches TextCipherCore and shows
 * no box, while each failure hands the input back unchanged and shows one WARNING box.
 */
#include "CipherSamples.h"
#include "TestMain.h"

#include "shell/TextCipher.h"
#include "shell/TextCipherCore.h"

using namespace mCodebaseStd;

// The text cipher as the text actions and the file code call it: the core's outcome,
// and the warning box when it failed.
class TestTextCipherBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init() { kyvtest::dialogs().clear(); }

    void roundTripShowsNoBox()
    {
        const QByteArray clear = "The quick brown fox";
        const QByteArray cipher = fEncryptZoneText(clear, QStringLiteral("abcd"));
        // The encrypted text is exactly the core's text for the same input and secret.
        QCOMPARE(cipher, TextCipherCore::encrypt(clear, QStringLiteral("abcd")).text);
        QCOMPARE(fDecryptZoneText(cipher, QStringLiteral("abcd")), clear);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    void failuresWarnAndHandBackTheInput_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("explanation");
        const QString secret = QStringLiteral("abcd");
        // The failure rows are input that is not Base64, cipher text that decrypts to Fail, and
        // clear text whose encryption comes out as Fail.
        QTest::newRow("not Base64")
            << false << QByteArray("abc!defg") << QStringLiteral("Decryption Failed ...");
        QTest::newRow("decrypted Fail")
            << false << fEncryptZoneText("Fail", secret) << QStringLiteral("Decryption Failed ...");
        QTest::newRow("encrypted Fail") << true << kyvtest::clearTextEncryptingToFail(secret)
                                        << QStringLiteral("Encryption Failed ...");
    }

    void failuresWarnAndHandBackTheInput()
    {
        QFETCH(bool, encrypting);
        QFETCH(QByteArray, input);
        QFETCH(QString, explanation);
        const QString secret = QStringLiteral("abcd");
        const QByteArray result = encrypting ? fEncryptZoneText(input, secret)
                                             : fDecryptZoneText(input, secret);
        // Whichever way the text was going, a failure returns the caller's input byte for byte.
        QCOMPARE(result, input);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{explanation});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
    }
};

KYV_TEST_MAIN(TestTextCipherBoxes)
#include "tst_textcipherboxes.moc"

/*
 * Tests the text cipher: a Blowfish OFB stream that carries its state across calls, and
 * TextCipherCore's encrypt and decrypt, which give Base64 text in one line. They cover round
 * trips, fixed answers that guard the key and vector choices, whitespace in pasted input, and the
 * special outcomes: input that is not Base64, and any result that is exactly "Fail".
 */
#include "CipherSamples.h"
#include "CoreTestMain.h"

#include "shell/TextCipherCore.h"
#include "shell/platform/BlowfishMBS.h"

#include <QRandomGenerator>

using namespace TextCipherCore;

class TestTextCipher : public QObject
{
    Q_OBJECT

private slots:
    // Eric Young's published Blowfish OFB-64 vector, fed in uneven pieces so the
    // feedback state must carry across calls.
    void publishedOfbVector()
    {
        const QByteArray key = QByteArray::fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
        const BlowfishOfbStream::Block iv{0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
        const QByteArray plain = QByteArray::fromHex(
            "37363534333231204E6F77206973207468652074696D6520666F722000");
        const QByteArray expected = QByteArray::fromHex(
            "E73214A2822139CA62B343CC5B65587310DD908D0C241B2263C2CF80DA");

        // The stream is built once from the key and the eight-byte vector, and keeps its feedback
        // state between process calls.
        BlowfishOfbStream stream(key, iv);
        QByteArray out(plain.size(), '\0');
        const auto *in = reinterpret_cast<const unsigned char *>(plain.constData());
        auto *dst = reinterpret_cast<unsigned char *>(out.data());
        // Pieces grow as 1, 3, 5, 7, 9 and then 11 bytes, and n cuts the last one to what remains.
        // For the 29-byte input the starts are 0, 1, 4, 9, 16 and 25, and the last piece is only 4
        // bytes.
        for (qsizetype at = 0, piece = 1; at < plain.size(); at += piece, piece += 2) {
            const qsizetype n = qMin(piece, plain.size() - at);
            stream.process(in + at, dst + at, size_t(n));
        }
        QCOMPARE(out.toHex(), expected.toHex());
    }

    void stateBlockCarriesAcrossCalls()
    {
        const QByteArray data = QByteArray(1000, 'x') + "tail";
        BlowfishMBS whole;
        whole.SetKey("secret");
        QByteArray state;
        // An empty state starts the stream afresh; EncryptOFB64 stores the state back into it for
        // the next call.
        const QByteArray once = whole.EncryptOFB64(data, state);

        QByteArray pieces;
        QByteArray carried;
        // Pieces of 13 bytes never line up with the 8-byte block, so a partly used block must
        // carry over in the state for the results to match.
        for (qsizetype at = 0; at < data.size(); at += 13)
            pieces += whole.EncryptOFB64(data.mid(at, 13), carried);
        QCOMPARE(pieces, once);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<int>("size");
        const QStringList secrets{QStringLiteral("abcd"), QStringLiteral("ABCD"),
                                  QStringLiteral("0123456789abcdef"), QStringLiteral("grüße€😀ok"),
                                  QStringLiteral(" abcd")};
        for (const QString &secret : secrets) {
            // Sizes sit around the 8-byte block and the 3-byte Base64 group, plus one of 1 MiB;
            // the secrets include non-ASCII text and a leading blank.
            for (int size : {0, 1, 2, 3, 7, 8, 9, 1024 * 1024}) {
                const QByteArray row = secret.toUtf8() + '/' + QByteArray::number(size);
                QTest::newRow(row.constData()) << secret << size;
            }
        }
    }

    void roundTrip()
    {
        QFETCH(QString, secret);
        QFETCH(int, size);
        QByteArray clear(size, Qt::Uninitialized);
        // Seeding from the size gives each row the same random data on every run.
        QRandomGenerator generator(quint32(size) + 7);
        for (char &c : clear)
            c = char(generator.bounded(256));

        const Outcome encrypted = encrypt(clear, secret);
        QCOMPARE(encrypted.result, Result::Done);
        const QByteArray cipher = encrypted.text;
        // Base64 output is 4 characters per started group of 3 bytes: size 7 gives 4 * 3 = 12, and
        // size 0 gives 0.
        QCOMPARE(cipher.size(), 4 * ((size + 2) / 3));
        QVERIFY(!cipher.contains('\n'));
        // The same clear text and secret always give the same cipher text, so no random vector
        // enters the result.
        QCOMPARE(encrypt(clear, secret).text, cipher);
        const Outcome decrypted = decrypt(cipher, secret);
        QCOMPARE(decrypted.result, Result::Done);
        QCOMPARE(decrypted.text, clear);
    }

    void secretsAreDistinctKeys_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("case") << QStringLiteral("Secret") << QStringLiteral("secret");
        QTest::newRow("leading blank") << QStringLiteral("secret") << QStringLiteral(" secret");
        QTest::newRow("trailing blank") << QStringLiteral("secret") << QStringLiteral("secret ");
    }

    void secretsAreDistinctKeys()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QByteArray clear = "The quick brown fox";
        const QByteArray cipher = encrypt(clear, first).text;
        QVERIFY(cipher != encrypt(clear, second).text);
        // A wrong secret gives other bytes of the same length, and no failure.
        const Outcome wrong = decrypt(cipher, second);
        // Decrypt cannot tell a wrong secret, so the result is still Done.
        QCOMPARE(wrong.result, Result::Done);
        QCOMPARE(wrong.text.size(), clear.size());
        QVERIFY(wrong.text != clear);
    }

    void pastedCipherTextMayHoldLineBreaks()
    {
        const QByteArray clear = QByteArray(100, 'q');
        QByteArray cipher = encrypt(clear, QStringLiteral("abcd1234")).text;
        // The spaces, tab, CR and LF inserted here must all be skipped before the Base64 is
        // decoded.
        cipher.insert(40, "\r\n");
        cipher.insert(10, "  \t");
        cipher.append('\n');
        QCOMPARE(decrypt(cipher, QStringLiteral("abcd1234")).text, clear);
    }

    // Known answer from OpenSSL's command line (bf-ofb, the secret's bytes as the
    // 16-byte key, zero vector): a change of the key or vector choices, which would
    // make every stored message unreadable, cannot go unnoticed.
    void knownAnswerOfTheKeyAndVectorChoice()
    {
        QCOMPARE(encrypt("Hello, world", QStringLiteral("0123456789abcdef")).text,
                 QByteArray("v3Y81bxAnQKkAaL6"));
    }

    // The rows come from the shared kyvtest::addNotBase64Rows helper.
    void notBase64TakesTheFailurePath_data() { kyvtest::addNotBase64Rows(); }

    void notBase64TakesTheFailurePath()
    {
        QFETCH(QByteArray, cipher);
        const Outcome outcome = decrypt(cipher, QStringLiteral("abcd"));
        QCOMPARE(outcome.result, Result::NotBase64);
        // On NotBase64 the input is handed back unchanged.
        QCOMPARE(outcome.text, cipher);
    }

    void decryptedFailHandsBackTheCipherText()
    {
        const QString secret = QStringLiteral("abcd");
        const QByteArray cipher = encrypt("Fail", secret).text;
        const Outcome outcome = decrypt(cipher, secret);
        // Decrypting to exactly "Fail" is reported as FailSentinel, and the cipher text comes back
        // instead of the clear text.
        QCOMPARE(outcome.result, Result::FailSentinel);
        QCOMPARE(outcome.text, cipher);
    }

    void encryptedFailHandsBackTheClearText()
    {
        const QString secret = QStringLiteral("abcd");
        // The helper supplies clear text whose cipher text under this secret is exactly "Fail".
        const QByteArray clear = kyvtest::clearTextEncryptingToFail(secret);
        const Outcome outcome = encrypt(clear, secret);
        QCOMPARE(outcome.result, Result::FailSentinel);
        QCOMPARE(outcome.text, clear);
    }

    // The rule looks at the whole result, exactly and with case.
    void failRule_data()
    {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<bool>("fails");
        QTest::newRow("Fail") << QByteArray("Fail") << true;
        QTest::newRow("lower case") << QByteArray("fail") << false;
        QTest::newRow("trailing blank") << QByteArray("Fail ") << false;
        QTest::newRow("leading blank") << QByteArray(" Fail") << false;
        QTest::newRow("prefix") << QByteArray("Fai") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void failRule()
    {
        QFETCH(QByteArray, result);
        QFETCH(bool, fails);
        // The rule takes a pointer and a length, so the empty row checks a zero length.
        QCOMPARE(isFailSentinel(result.constData(), result.size()), fails);
    }

    void emptyTexts()
    {
        // Empty input is Done with empty output both ways; decrypt does not report it as
        // NotBase64.
        const Outcome encrypted = encrypt(QByteArray(), QStringLiteral("abcd"));
        QCOMPARE(encrypted.result, Result::Done);
        QCOMPARE(encrypted.text, QByteArray());
        const Outcome decrypted = decrypt(QByteArray(), QStringLiteral("abcd"));
        QCOMPARE(decrypted.result, Result::Done);
        QCOMPARE(decrypted.text, QByteArray());
    }
};

KYV_CORE_TEST_MAIN(TestTextCipher)
#include "tst_textcipher.moc"

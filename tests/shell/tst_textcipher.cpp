/*
 * Tests the text cipher: fEncryptZoneText encrypts bytes with Blowfish in OFB-64 mode and
 * Base64-encodes them, and fDecryptZoneText reverses that. Two lower layers are checked directly,
 * BlowfishOfbStream and BlowfishMBS::EncryptOFB64, which carries its stream state in a byte array
 * the caller keeps. Failures show through the recorded dialogs, which init clears so every
 * function and row starts without messages.
 */
#include "TestMain.h"

#include "shell/Base64Text.h"
#include "shell/TextCipher.h"
#include "shell/platform/BlowfishMBS.h"

#include <QRandomGenerator>

using namespace mCodebaseStd;

class TestTextCipher : public QObject
{
    Q_OBJECT

private slots:
    void init() { kyvtest::dialogs().clear(); }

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

        BlowfishOfbStream stream(key, iv);
        QByteArray out(plain.size(), '\0');
        const auto *in = reinterpret_cast<const unsigned char *>(plain.constData());
        auto *dst = reinterpret_cast<unsigned char *>(out.data());
        // Piece sizes grow 1, 3, 5, 7, 9, so for the 29 plain bytes the pieces start at offsets 0,
        // 1, 4, 9, 16 and 25, and most cross an 8-byte block edge.
        for (int at = 0, piece = 1; at < plain.size(); at += piece, piece += 2) {
            // Clips the last piece: at offset 25 it would be 11 bytes, but only 4 remain.
            const int n = qMin(piece, int(plain.size()) - at);
            stream.process(in + at, dst + at, size_t(n));
        }
        QCOMPARE(out.toHex(), expected.toHex());
    }

    void stateBlockCarriesAcrossCalls()
    {
        const QByteArray data = QByteArray(1000, 'x') + "tail";
        BlowfishMBS whole;
        whole.SetKey("secret");
        // Starts empty; every call updates the array it gets, so the loop below must hand the same
        // carried array to every call.
        QByteArray state;
        const QByteArray once = whole.EncryptOFB64(data, state);

        QByteArray pieces;
        QByteArray carried;
        // 13 is not a multiple of the 8-byte block: 1004 bytes give 77 pieces of 13 and a last one
        // of 3.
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
            // Sizes around the 8-byte block and the 3-byte Base64 group, plus one megabyte.
            for (int size : {0, 1, 2, 3, 7, 8, 9, 1024 * 1024}) {
                // Row names must differ, so each joins the secret and the size.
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
        // The seed depends on the size only, so every secret encrypts the same clear text for a
        // size, and reruns repeat it.
        QRandomGenerator generator(quint32(size) + 7);
        for (char &c : clear)
            c = char(generator.bounded(256));

        const QByteArray cipher = fEncryptZoneText(clear, secret);
        // Padded Base64 of a cipher text as long as the clear text: for 7 bytes, 4 * (9 / 3) = 12
        // characters; for 0 bytes, none.
        QCOMPARE(cipher.size(), 4 * ((size + 2) / 3));
        QVERIFY(!cipher.contains('\n'));
        // Encryption is deterministic: the same secret and clear text always give the same cipher
        // text.
        QCOMPARE(fEncryptZoneText(clear, secret), cipher);
        QCOMPARE(fDecryptZoneText(cipher, secret), clear);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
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
        const QByteArray cipher = fEncryptZoneText(clear, first);
        // Case and blanks at either end are part of the key, not trimmed or folded.
        QVERIFY(cipher != fEncryptZoneText(clear, second));
        // A wrong secret gives other bytes of the same length, and no warning.
        const QByteArray wrong = fDecryptZoneText(cipher, second);
        QCOMPARE(wrong.size(), clear.size());
        QVERIFY(wrong != clear);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    void pastedCipherTextMayHoldLineBreaks()
    {
        const QByteArray clear = QByteArray(100, 'q');
        QByteArray cipher = fEncryptZoneText(clear, QStringLiteral("abcd1234"));
        cipher.insert(40, "\r\n");
        cipher.insert(10, "  \t");
        cipher.append('\n');
        // The inserted blanks, tab and line breaks are passed over while decoding.
        QCOMPARE(fDecryptZoneText(cipher, QStringLiteral("abcd1234")), clear);
    }

    // Known answer from OpenSSL's command line (bf-ofb, the secret's bytes as the
    // 16-byte key, zero vector): a change of the key or vector choices, which would
    // make every stored message unreadable, cannot go unnoticed.
    void knownAnswerOfTheKeyAndVectorChoice()
    {
        // Twelve clear bytes give sixteen Base64 characters without padding.
        QCOMPARE(fEncryptZoneText("Hello, world", QStringLiteral("0123456789abcdef")),
                 QByteArray("v3Y81bxAnQKkAaL6"));
    }

    void notBase64TakesTheFailurePath_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("foreign character") << QByteArray("abc!defg");
        QTest::newRow("impossible length") << QByteArray("abcde");
        QTest::newRow("padding inside") << QByteArray("ab=cdefg");
        QTest::newRow("only padding") << QByteArray("====");
        QTest::newRow("url alphabet") << QByteArray("ab-_cdef");
    }

    void notBase64TakesTheFailurePath()
    {
        QFETCH(QByteArray, cipher);
        // On a failure the input comes back unchanged with a single warning dialog.
        QCOMPARE(fDecryptZoneText(cipher, QStringLiteral("abcd")), cipher);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{QStringLiteral("Decryption Failed ...")});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
    }

    void decryptedFailHandsBackTheCipherText()
    {
        const QString secret = QStringLiteral("abcd");
        const QByteArray cipher = fEncryptZoneText("Fail", secret);
        // Decryption yields the clear text "Fail", which counts as failure: the input comes back
        // with a warning.
        QCOMPARE(fDecryptZoneText(cipher, secret), cipher);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{QStringLiteral("Decryption Failed ...")});
    }

    // Only a three-byte clear text can encode to "Fail": find one by brute force
    // over the key stream of a fixed secret.
    void encryptedFailHandsBackTheClearText()
    {
        const QString secret = QStringLiteral("abcd");
        // Four Base64 characters stand for three bytes.
        const QByteArray target = QByteArray::fromBase64("Fail");
        BlowfishOfbStream stream(secret.toUtf8());
        QByteArray keyStream(3, '\0');
        // Encrypting zero bytes leaves the key stream itself; the test relies on this stream
        // matching the one fEncryptZoneText uses for the same secret.
        stream.process(reinterpret_cast<const unsigned char *>(keyStream.constData()),
                       reinterpret_cast<unsigned char *>(keyStream.data()), 3);
        QByteArray clear(3, '\0');
        for (int i = 0; i < 3; ++i)
            clear[i] = char(target.at(i) ^ keyStream.at(i));

        // When the encrypted text is "Fail", the clear text is returned unchanged with a warning.
        QCOMPARE(fEncryptZoneText(clear, secret), clear);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{QStringLiteral("Encryption Failed ...")});
    }

    void emptyTexts()
    {
        // Empty input gives empty output both ways, with no dialog.
        QCOMPARE(fEncryptZoneText(QByteArray(), QStringLiteral("abcd")), QByteArray());
        QCOMPARE(fDecryptZoneText(QByteArray(), QStringLiteral("abcd")), QByteArray());
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }
};

KYV_TEST_MAIN(TestTextCipher)
#include "tst_textcipher.moc"

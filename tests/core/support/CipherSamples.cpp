/*
 * Two helpers for cipher tests. One builds the clear text whose cipher text under a secret is
 * exactly "Fail"; the other adds table rows of short texts that are not valid Base64.
 */
#include "CipherSamples.h"

#include "shell/TextCipherCore.h"
#include "shell/platform/BlowfishMBS.h"

#include <QTest>

namespace kyvtest {

QByteArray clearTextEncryptingToFail(const QString &secret)
{
    // Output feedback masks the clear bytes with the key stream: undo the mask.
    QByteArray bytes = QByteArray::fromBase64("Fail");
    // A fresh output-feedback stream keyed from the secret runs in place over the three bytes
    // decoded from "Fail", which removes the key stream from them.
    BlowfishOfbStream stream(TextCipherCore::cipherKey(secret));
    auto *data = reinterpret_cast<unsigned char *>(bytes.data());
    stream.process(data, data, std::size_t(bytes.size()));
    return bytes;
}

void addNotBase64Rows()
{
    // "abcde" has five characters, a length no Base64 text can have. "ab-_cdef" uses characters
    // found only in the URL-safe alphabet.
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("foreign character") << QByteArray("abc!defg");
    QTest::newRow("impossible length") << QByteArray("abcde");
    QTest::newRow("padding inside") << QByteArray("ab=cdefg");
    QTest::newRow("three pads") << QByteArray("a===");
    QTest::newRow("only padding") << QByteArray("====");
    QTest::newRow("url alphabet") << QByteArray("ab-_cdef");
}

} // namespace kyvtest

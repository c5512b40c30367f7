/*
 * Encrypts and decrypts bytes with Blowfish OFB-64 keyed by the secret's UTF-8 bytes, carrying
 * cipher text as Base64. Each call builds a fresh cipher with empty state, and a result equal to
 * "Fail" is reported as FailSentinel instead of returned, with the input handed back.
 */
#include "shell/TextCipherCore.h"

#include "shell/Base64Text.h"
#include "shell/TextRule.h"
#include "shell/platform/BlowfishMBS.h"

#include <optional>

namespace TextCipherCore {

Outcome encrypt(const QByteArray &clear, const QString &secret)
{
    BlowfishMBS cipher;
    cipher.SetKey(cipherKey(secret));
    QByteArray state;
    const QByteArray encoded = Base64Text::encode(cipher.EncryptOFB64(clear, state));
    if (isFailSentinel(encoded.constData(), encoded.size()))
        return {Result::FailSentinel, clear};
    return {Result::Done, encoded};
}

Outcome decrypt(const QByteArray &cipher, const QString &secret)
{
    BlowfishMBS blowfish;
    blowfish.SetKey(cipherKey(secret));
    const std::optional<QByteArray> decoded = Base64Text::decode(cipher);
    if (!decoded)
        return {Result::NotBase64, cipher};
    QByteArray state;
    const QByteArray clear = blowfish.DecryptOFB64(*decoded, state);
    // Checked on the decrypted bytes, so a four-byte clear text "Fail" comes back as FailSentinel
    // with the cipher text unchanged.
    if (isFailSentinel(clear.constData(), clear.size()))
        return {Result::FailSentinel, cipher};
    return {Result::Done, clear};
}

QByteArray cipherKey(const QString &secret)
{
    return secret.toUtf8();
}

bool isFailSentinel(const char *data, qint64 size)
{
    // Only the four bytes "Fail" read as that text; the size spares reading long results.
    return size == 4
           && TextRule::equals(QString::fromUtf8(data, qsizetype(size)), QStringLiteral("Fail"));
}

} // namespace TextCipherCore

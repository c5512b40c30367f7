#include "shell/TextCipher.h"

#include "shell/Base64Text.h"
#include "shell/MessageBoxes.h"
#include "shell/TextRule.h"
#include "shell/platform/BlowfishMBS.h"

namespace mCodebaseStd {
namespace {

bool isFailSentinel(const QByteArray &result)
{
    return TextRule::equals(QString::fromUtf8(result), QStringLiteral("Fail"));
}

} // namespace

QByteArray fEncryptZoneText(const QByteArray &clear, const QString &secret)
{
    BlowfishMBS cipher;
    cipher.SetKey(secret.toUtf8());
    QByteArray state;
    const QByteArray encoded = Base64Text::encode(cipher.EncryptOFB64(clear, state));
    if (isFailSentinel(encoded)) {
        sDisplayWarningMessage(QStringLiteral("Encryption Failed ..."));
        return clear;
    }
    return encoded;
}

QByteArray fDecryptZoneText(const QByteArray &cipher, const QString &secret)
{
    BlowfishMBS blowfish;
    blowfish.SetKey(secret.toUtf8());
    const std::optional<QByteArray> decoded = Base64Text::decode(cipher);
    if (!decoded) {
        sDisplayWarningMessage(QStringLiteral("Decryption Failed ..."));
        return cipher;
    }
    QByteArray state;
    const QByteArray clear = blowfish.DecryptOFB64(*decoded, state);
    if (isFailSentinel(clear)) {
        sDisplayWarningMessage(QStringLiteral("Decryption Failed ..."));
        return cipher;
    }
    return clear;
}

} // namespace mCodebaseStd

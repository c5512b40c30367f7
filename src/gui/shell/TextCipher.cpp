/*
 * Wraps the core cipher calls. Each direction returns the core's text whatever the outcome, and
 * shows a warning box whenever the result is anything other than Done.
 */
#include "shell/TextCipher.h"

#include "shell/MessageBoxes.h"
#include "shell/TextCipherCore.h"

namespace mCodebaseStd {

QByteArray fEncryptZoneText(const QByteArray &clear, const QString &secret)
{
    const TextCipherCore::Outcome outcome = TextCipherCore::encrypt(clear, secret);
    if (outcome.result != TextCipherCore::Result::Done)
        sDisplayWarningMessage(QStringLiteral("Encryption Failed ..."));
    return outcome.text;
}

QByteArray fDecryptZoneText(const QByteArray &cipher, const QString &secret)
{
    const TextCipherCore::Outcome outcome = TextCipherCore::decrypt(cipher, secret);
    if (outcome.result != TextCipherCore::Result::Done)
        sDisplayWarningMessage(QStringLiteral("Decryption Failed ..."));
    return outcome.text;
}

} // namespace mCodebaseStd

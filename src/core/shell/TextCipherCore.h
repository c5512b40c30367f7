#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The text cipher without its boxes: Blowfish OFB-64 keyed with the secret, carried as
// Base64 (standard alphabet, "=" padding, no line breaks). Every call starts from the
// cipher's initial state, so the same text and secret always give the same result.
// The encrypted-file codec keys its cipher and applies the "Fail" rule through here too.
namespace TextCipherCore {
Q_NAMESPACE

enum class Result {
    Done,
    NotBase64,    // decryption only: the input is not Base64 text
    FailSentinel, // the result equals the text "Fail"
};
Q_ENUM_NS(Result)

struct Outcome
{
    Result result = Result::Done;
    // Done: the cipher text or the clear bytes; otherwise the input, unchanged.
    QByteArray text;
};

Outcome encrypt(const QByteArray &clear, const QString &secret);
// Blanks and line breaks in the cipher text (as pasted text has them) are skipped.
Outcome decrypt(const QByteArray &cipher, const QString &secret);

// The Blowfish key of a secret: its UTF-8 bytes, all of them, exactly as typed.
QByteArray cipherKey(const QString &secret);

// The "Fail" rule: whether a result of size bytes equals the text "Fail". data holds
// at least the first 4 bytes when size is 4; otherwise it is not read.
bool isFailSentinel(const char *data, qint64 size);

} // namespace TextCipherCore

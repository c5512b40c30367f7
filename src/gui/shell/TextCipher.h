#pragma once

#include <QByteArray>
#include <QString>

// The text cipher as the text actions call it: the core routine of TextCipherCore, with
// the warning box when it fails.
namespace mCodebaseStd {

// The Base64 cipher text of the clear bytes; after the "Fail" rule, the clear bytes unchanged.
QByteArray fEncryptZoneText(const QByteArray &clear, const QString &secret);

// The clear bytes (UTF-8 text by convention); after the "Fail" rule, or when the input
// is not Base64, the cipher text unchanged with the "Decryption Failed ..." warning.
QByteArray fDecryptZoneText(const QByteArray &cipher, const QString &secret);

} // namespace mCodebaseStd

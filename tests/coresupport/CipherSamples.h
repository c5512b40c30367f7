#pragma once

#include <QByteArray>
#include <QString>

namespace kyvtest {

// The three clear bytes whose cipher text under the secret is "Fail" (only a clear
// text of three bytes can encode to four Base64 characters).
QByteArray clearTextEncryptingToFail(const QString &secret);

} // namespace kyvtest

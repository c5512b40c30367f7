#pragma once

#include <QByteArray>
#include <QString>

namespace kyvtest {

// The three clear bytes whose cipher text under the secret is "Fail" (only a clear
// text of three bytes can encode to four Base64 characters).
QByteArray clearTextEncryptingToFail(const QString &secret);

// Adds the column "cipher" (QByteArray) to the current test's table, with a row for
// each way a short text fails to be Base64.
void addNotBase64Rows();

} // namespace kyvtest

#pragma once

#include <QString>

// The check every cipher action makes of the shared secret before it starts: at least
// four characters, counted in code points, and the text shown when it is shorter.
namespace SecretCheck {

bool accepts(const QString &secret);
QString refusal();

} // namespace SecretCheck

#pragma once

#include <QString>

// Speak commands are refused on platform "L": the rule and the warning the user is shown,
// kept in one place for every window that speaks.
namespace SpeechRefusal {

// The warning a Speak command shows on the given platform code; empty where it speaks.
QString refusalOn(const QString &platform);

} // namespace SpeechRefusal

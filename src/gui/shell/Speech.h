#pragma once

#include <QString>

// Speech of the program's texts: each text is spoken on a thread of its own and the
// caller never waits for it.
namespace mCodebaseStd {

// Speaks the text only when the speech switch is "TRUE"; returns at once.
void sSpeakText_IfSet(const QString &text);
// Speaks the text whatever the switch holds; returns at once.
void sSpeakText(const QString &text);
// A Speak command: speaks the text whatever the switch holds, or, on a platform where
// speech is refused, shows the refusal as a warning box instead.
void sSpeakUnlessRefused(const QString &text);

} // namespace mCodebaseStd

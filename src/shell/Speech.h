#pragma once

#include <QString>

namespace mCodebaseStd {

// Speaks the text only when the speech switch is "TRUE"; returns at once.
void sSpeakText_IfSet(const QString &text);
// Speaks the text whatever the switch holds; returns at once.
void sSpeakText(const QString &text);

} // namespace mCodebaseStd

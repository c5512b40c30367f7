#include "shell/Speech.h"

// Placeholder until speech is built.
namespace mCodebaseStd {

void sSpeakText_IfSet(const QString &) {}
void sSpeakText(const QString &) {}

} // namespace mCodebaseStd

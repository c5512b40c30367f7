#include "shell/Transitions.h"

// Placeholder until transitions are built.
namespace mCodebaseStd {

void sFXWindowTransition(const QString &, const QString &, qint32, qint32, QWidget *) {}

} // namespace mCodebaseStd

#include "shell/UpdateCheck.h"

// Placeholder until the update check is built.
namespace mCodebaseStd {

void sCheckForUpdates(bool, QWidget *) {}

} // namespace mCodebaseStd

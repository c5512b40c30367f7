#include "shell/MailLinks.h"

// Placeholder until the mail links are built.
namespace mCodebaseStd {

void sSendFeedback() {}
void sEmailSupport() {}

} // namespace mCodebaseStd

#pragma once

#include <QString>

class QUrl;

namespace mCodebaseStd {

// Hands a link to the user's mail program or browser. When no program takes it, the log
// says so with the link's scheme only: a message link carries the cipher text.
void sOpenLink(const QUrl &link);

// New mail messages to the maker, opened in the user's mail program: the address
// names the program, the platform code and the version, all in lower case.
void sSendFeedback();
void sEmailSupport();

// The maker's mail domain, shared by every address the program writes to.
QString fMakerMailDomain();

} // namespace mCodebaseStd

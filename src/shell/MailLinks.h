#pragma once

#include <QString>

namespace mCodebaseStd {

// New mail messages to the maker, opened in the user's mail program: the address
// names the program, the platform code and the version, all in lower case.
void sSendFeedback();
void sEmailSupport();

// The maker's mail domain, shared by every address the program writes to.
QString fMakerMailDomain();

} // namespace mCodebaseStd

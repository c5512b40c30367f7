#pragma once

namespace mCodebaseStd {

// New mail messages to the maker, opened in the user's mail program.
void sSendFeedback();
void sEmailSupport();

} // namespace mCodebaseStd

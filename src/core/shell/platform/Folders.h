#pragma once

#include <QString>

namespace Folders {

// The user's desktop folder, created when it does not exist yet (a fresh account
// has none); NilObjectException when there is none to be had.
QString desktop();

} // namespace Folders

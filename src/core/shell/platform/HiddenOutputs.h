#pragma once

#include <QString>

// The short hidden names that outputs take where a file system holds no unnamed files.
// A name has a shape a user's own file won't have by chance (a prefix, fixed letters and
// a check letter) and carries its writer's process id; the writer holds a lock on the
// file while it writes. An output whose writer died without cleaning up (a kill, a power
// cut) is recognised by all three and removed; nothing else is ever touched.
namespace HiddenOutputs {

// Every hidden name has this many bytes.
constexpr int nameLength = 12;

// A fresh hidden name for an output of this process.
QString newName();

// The writer's process id held by a hidden name; 0 when the name is not one.
qint64 writerOf(const QString &name);

// Removes from the folder the hidden outputs whose writers are gone: names of that
// shape, regular files of this user, whose writer's process does not run and whose
// lock nobody holds.
void removeStale(const QString &folder);

} // namespace HiddenOutputs

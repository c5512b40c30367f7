#pragma once

#include <QString>

// The names the file actions give their outputs.
namespace OutputNames {

// The encrypted copy of a file: its name up to, not including, the first "."
// followed by ".kyvEnc" (report.txt and report.tar.gz both give report.kyvEnc).
QString encryptedName(const QString &sourceName);

// The file name a decrypted file takes from the name stored in the encrypted file.
// The stored name is outside input: only its last path component is kept, and when
// that is empty, "." or "..", or holds a control character (NUL included), the
// encrypted file's own name without its extension is used instead.
QString safeFileName(const QString &storedName, const QString &encryptedFilePath);

// The path of the first name in folder that no file takes: fileName itself, then
// "stem (2).ext", "stem (3).ext", ... where the extension starts at the first "."
// after the name's first character.
QString firstFreePath(const QString &folder, const QString &fileName);

// Creates path as an empty file, failing when anything exists there already: the
// one step that makes a name ours, so two writers never settle on the same name.
bool claim(const QString &path);

} // namespace OutputNames

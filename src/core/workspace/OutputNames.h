#pragma once

#include <QString>

// The names the file actions give their outputs.
namespace OutputNames {

// The encrypted copy of a file: its name up to, not including, the first "."
// followed by ".kyvEnc" (report.txt and report.tar.gz both give report.kyvEnc).
QString encryptedName(const QString &sourceName);

// The file name a decrypted file takes from the name stored in the encrypted file.
// The stored name is outside input: only its last path component is kept, and when
// that is empty, "." or "..", holds a control character (NUL included) or has the shape
// of a hidden output's name (HiddenOutputs), the encrypted file's own name without its
// extension is used instead.
QString safeFileName(const QString &storedName, const QString &encryptedFilePath);

// The path of name inside folder, joined as text to the folder made absolute: a name
// from outside may begin with ":", which Qt's path helpers take for a resource path.
QString pathIn(const QString &folder, const QString &name);

// The last component of a path and the absolute folder that holds it, taken apart as
// text for the same reason.
QString nameOf(const QString &path);
QString folderOf(const QString &path);

// The longest name in bytes that the folder takes (255 on most Linux file systems).
qsizetype nameLimit(const QString &folder);

// fileName itself for n = 1, else "stem (n).ext", where the extension starts at the
// first "." after the name's first character; then cut, at a character boundary and
// keeping " (n)" and the extension, to limitBytes bytes of the file system's encoding.
// An extension that leaves no room for the stem is cut with it. A name the cut leaves
// in the shape of a hidden output's (HiddenOutputs) loses one more character.
QString numberedName(const QString &fileName, int n, qsizetype limitBytes);

// The path of the first name in folder that no file takes: numberedName for n = 1,
// 2, 3, ... within the folder's name limit.
QString firstFreePath(const QString &folder, const QString &fileName);

// Where the save dialog proposes to put the output of a file action: beside its source,
// under encryptedName or safeFileName cut to the folder's name limit.
QString suggestedEncryptedPath(const QString &source);
QString suggestedDecryptedPath(const QString &source, const QString &storedName);

} // namespace OutputNames

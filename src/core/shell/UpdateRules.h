#pragma once

#include <QString>
#include <QtGlobal>

// The update check's rules on texts: which version is newer, and how a download's size reads.
namespace UpdateRules {

// Compares version texts part by part between the dots: parts that are both numbers as
// numbers (a missing part counts as 0), any other part as text. Greater than 0 when a is the
// newer version.
int fCompareVersions(const QString &a, const QString &b);

// Megabytes rounded to hundredths, without trailing zeros: "1.5", "3.25", "0".
QString fMegabytes(qint64 bytes);

} // namespace UpdateRules

#pragma once

#include <QString>

namespace kyvtest {

// The text a PDF reader finds in the file (poppler's pdftotext), all white space
// left out: what was printed, whatever the line breaks and pages. On failure a
// text in angle brackets that says why.
QString pdfTextWithoutSpaces(const QString &path);
// The same reduction for the text that was meant to be printed.
QString withoutSpaces(const QString &text);

} // namespace kyvtest

#pragma once

#include <QString>

// The one text-comparison rule of the program: exact and case-sensitive.
// Positions and lengths count Unicode code points, never UTF-16 units, so a
// character outside the Basic Multilingual Plane counts once and is never split.
namespace TextRule {

bool equals(const QString &a, const QString &b);
// Negative, zero or positive as a sorts before, with or after b.
int compare(const QString &a, const QString &b);

// Position (1-based) of the first occurrence of needle in text, 0 when absent.
qsizetype inStr(const QString &text, const QString &needle);

qsizetype len(const QString &text);
QString left(const QString &text, qsizetype count);
QString right(const QString &text, qsizetype count);
// From 1-based position start, count characters; a negative count gives the empty text.
QString mid(const QString &text, qsizetype start, qsizetype count);

} // namespace TextRule

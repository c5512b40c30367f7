/*
 * Implements case-sensitive comparison and 1-based, code-point-counted substring routines on top
 * of QString's UTF-16 indexing. unitIndex turns a code-point count into a UTF-16 index and
 * pointCount does the reverse; each public routine converts through them, so a surrogate pair
 * counts as one character.
 */
#include "shell/TextRule.h"

namespace TextRule {
namespace {

// UTF-16 index of the code point numbered `points` (0-based); text.size() past the end.
qsizetype unitIndex(const QString &text, qsizetype points)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (points > 0 && i < n) {
        // An unpaired surrogate counts as one code point by itself.
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            i += 2;
        else
            i += 1;
        --points;
    }
    return i;
}

qsizetype pointCount(const QString &text, qsizetype units)
{
    qsizetype points = 0;
    for (qsizetype i = 0; i < units; ++points) {
        if (text.at(i).isHighSurrogate() && i + 1 < units && text.at(i + 1).isLowSurrogate())
            i += 2;
        else
            i += 1;
    }
    return points;
}

} // namespace

bool equals(const QString &a, const QString &b)
{
    return compare(a, b) == 0;
}

int compare(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseSensitive);
}

qsizetype inStr(const QString &text, const QString &needle)
{
    const qsizetype at = text.indexOf(needle, 0, Qt::CaseSensitive);
    // Example: a needle at UTF-16 index 3, after one surrogate pair and one letter, gives
    // pointCount 2, so position 3.
    return at < 0 ? 0 : pointCount(text, at) + 1;
}

qsizetype len(const QString &text)
{
    return pointCount(text, text.size());
}

QString left(const QString &text, qsizetype count)
{
    if (count <= 0)
        return QString();
    return text.left(unitIndex(text, count));
}

QString right(const QString &text, qsizetype count)
{
    const qsizetype total = len(text);
    if (count >= total)
        return text;
    if (count <= 0)
        return QString();
    return text.mid(unitIndex(text, total - count));
}

QString mid(const QString &text, qsizetype start, qsizetype count)
{
    if (count <= 0 || start < 1)
        return QString();
    const qsizetype from = unitIndex(text, start - 1);
    // A range past the end is held by unitIndex at text.size(), so mid returns whatever part lies
    // within the text.
    const qsizetype to = unitIndex(text, start - 1 + count);
    return text.mid(from, to - from);
}

} // namespace TextRule

/*
 * Decides which of two version texts is newer and formats a byte count as megabytes.
 * fCompareVersions walks both texts part by part between the dots. For each part it compares digit
 * strings as numbers or applies the program's text rule, and it returns the first nonzero order.
 */
#include "shell/UpdateRules.h"

#include "shell/TextRule.h"

#include <QStringList>

#include <cmath>

namespace UpdateRules {
namespace {

// True only for a non-empty run of ASCII digits, so signs, inner blanks and other scripts' digits
// make a part text.
bool isNumber(const QString &part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Numbers of any length, compared without converting them.
int compareNumbers(QString a, QString b)
{
    // Leading zeros go but one digit stays, so the longer string is the larger number: "007"
    // becomes "7" and "000" becomes "0".
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The program's one text rule (exact, case-sensitive), as an ordering.
int compareTexts(const QString &a, const QString &b)
{
    const int order = TextRule::compare(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

int fCompareVersions(const QString &a, const QString &b)
{
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    const qsizetype count = qMax(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The version with fewer parts is padded with "0", so "1.2" against "1.2.0" compares
        // equal.
        const QString partA = i < partsA.size() ? partsA.at(i) : QStringLiteral("0");
        const QString partB = i < partsB.size() ? partsB.at(i) : QStringLiteral("0");
        // Blanks and line ends around a number (a value spread over lines) do not make it text.
        const QString numberA = partA.trimmed();
        const QString numberB = partB.trimmed();
        const int order = isNumber(numberA) && isNumber(numberB) ? compareNumbers(numberA, numberB)
                                                                 : compareTexts(partA, partB);
        if (order != 0)
            return order;
    }
    return 0;
}

QString fMegabytes(qint64 bytes)
{
    // Rounds to hundredths before printing: 1572864 bytes is 150 hundredths, printed "1.50" and
    // trimmed to "1.5".
    const double hundredths = std::round(double(bytes) / 1048576.0 * 100.0);
    QString text = QString::number(hundredths / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace UpdateRules

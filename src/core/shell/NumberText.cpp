#include "shell/NumberText.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace NumberText {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Index just past the digits starting at `at`.
qsizetype skipDigits(const QString &text, qsizetype at)
{
    while (at < text.size() && isDigit(text.at(at)))
        ++at;
    return at;
}

} // namespace

double Val(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size()
           && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && isSign(text.at(at)))
        ++at;

    const qsizetype integerEnd = skipDigits(text, at);
    qsizetype end = integerEnd;
    bool anyDigit = integerEnd > at;
    if (end < text.size() && text.at(end) == QLatin1Char('.')) {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit)
        return 0.0;

    // An exponent counts only when at least one digit follows the "e" and its sign.
    if (end < text.size()
        && (text.at(end) == QLatin1Char('e') || text.at(end) == QLatin1Char('E'))) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && isSign(text.at(exponent)))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }

    // The classic locale keeps "." the decimal point whatever the user's locale, and
    // an overflowing number comes back as the largest double rather than as 0.
    std::istringstream stream(text.mid(start, end - start).toStdString());
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    return value;
}

qint32 toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(std::trunc(value));
}

} // namespace NumberText

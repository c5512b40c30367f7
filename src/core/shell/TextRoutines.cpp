/*
 * Small text helpers built on TextRule's 1-based, code-point positions: tag extraction, a locale
 * date stamp and fixed-length padding.
 */
#include "shell/TextRoutines.h"

#include "shell/TextRule.h"
#include "shell/platform/Yield.h"

#include <QDateTime>
#include <QLocale>

namespace mCodebaseStd {

QString fParseXMLTypeFile(const QString &line, const QString &name)
{
    const qsizetype nameLength = TextRule::len(name);
    const qsizetype open = TextRule::inStr(line, QLatin1Char('<') + name + QLatin1Char('>'));
    const qsizetype close = TextRule::inStr(line, QStringLiteral("</") + name + QLatin1Char('>'));
    // Example: line "<a>xy</a>" and name "a" give open 1, close 6, start 4 and length 2, so "xy";
    // with no opening tag open is 0.
    const qsizetype start = open + nameLength + 2;
    return TextRule::mid(line, start, close - start);
}

QString fGetDateFromComputer()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ")
           + locale.toString(now.time(), QLocale::LongFormat);
}

QString fFixStringLength(const QString &text, qint32 n, const QString &fill)
{
    const qsizetype length = TextRule::len(text);
    if (length > n)
        return TextRule::left(text, n);
    QString result = text;
    // The fill is appended whole for each missing character, so a two-character fill adds twice
    // the missing length; backgroundTurn is called after each append.
    for (qsizetype missing = n - length; missing > 0; --missing) {
        result += fill;
        Yield::backgroundTurn();
    }
    return result;
}

} // namespace mCodebaseStd

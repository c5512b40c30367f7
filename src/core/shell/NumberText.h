#pragma once

#include <QString>
#include <QtGlobal>

namespace NumberText {

// The leading decimal number of a text: blanks before it, a sign, digits, a
// fraction and an exponent; 0 when the text does not start with one.
double Val(const QString &text);

// A number as a stored 32-bit integer: the fraction dropped, values past the
// range held at its ends.
qint32 toInt32(double value);

} // namespace NumberText

#pragma once

class QLineEdit;

// Limits a line edit to a number of characters, counted as Unicode code points, so
// a character outside the Basic Multilingual Plane counts once and is never split.
// Typing past the limit is refused; pasted text is cut to what fits.
void setLimitText(QLineEdit *field, int characters);

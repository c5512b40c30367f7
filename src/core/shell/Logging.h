#pragma once

#include <QLoggingCategory>
#include <QString>

// What the boxes do not tell: the system's reason behind a failure and the text of a
// caught exception. The boxes keep their fixed texts; the log tells a full disk from a
// refused permission. Warnings of this category are on unless QT_LOGGING_RULES says
// "kyvdecrypt.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcKyvDecrypt)

// Every box's headline and text as it is shown, off unless QT_LOGGING_RULES says
// "kyvdecrypt.boxes.info=true": what a user saw, for whoever helps them, and for tests
// of the built program.
Q_DECLARE_LOGGING_CATEGORY(lcKyvDecryptBoxes)

namespace Logging {

// From now on every log message, of any category, goes on to the handler in place before
// with its control characters written as text: the paths, names and reasons it carries
// come from outside, and a terminal that shows the log would run an escape sequence among
// them. A message stays one line, its own line breaks escaped too.
void escapeControlCharacters();

// The text with each C0 control, DEL and C1 control written as "\x" and two hex digits
// ("\x1b"); every other character as it is.
QString withControlsEscaped(const QString &text);

} // namespace Logging

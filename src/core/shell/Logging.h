#pragma once

#include <QLoggingCategory>

// What the boxes do not tell: the system's reason behind a failure and the text of a
// caught exception. The boxes keep their fixed texts; the log tells a full disk from a
// refused permission. Warnings of this category are on unless QT_LOGGING_RULES says
// "kyvdecrypt.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcKyvDecrypt)

// Every box's headline and text as it is shown, off unless QT_LOGGING_RULES says
// "kyvdecrypt.boxes.info=true": what a user saw, for whoever helps them, and for tests
// of the built program.
Q_DECLARE_LOGGING_CATEGORY(lcKyvDecryptBoxes)

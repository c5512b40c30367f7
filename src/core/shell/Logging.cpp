#include "shell/Logging.h"

Q_LOGGING_CATEGORY(lcKyvDecrypt, "kyvdecrypt")
Q_LOGGING_CATEGORY(lcKyvDecryptBoxes, "kyvdecrypt.boxes", QtWarningMsg)

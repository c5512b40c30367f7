#include "shell/Logging.h"

Q_LOGGING_CATEGORY(lcKyvDecrypt, "kyvdecrypt")

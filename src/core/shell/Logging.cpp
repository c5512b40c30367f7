/*
 * Defines the two logging categories and a message handler that escapes control characters in each
 * message before passing it to the handler installed before it. The earlier handler is held
 * atomically, and writeEscaped forwards only when one is stored.
 */
#include "shell/Logging.h"

#include <atomic>

Q_LOGGING_CATEGORY(lcKyvDecrypt, "kyvdecrypt")
Q_LOGGING_CATEGORY(lcKyvDecryptBoxes, "kyvdecrypt.boxes", QtWarningMsg)

namespace Logging {
namespace {

std::atomic<QtMessageHandler> nextHandler{nullptr};

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void writeEscaped(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler next = nextHandler.load())
        next(type, context, withControlsEscaped(message));
}

} // namespace

void escapeControlCharacters()
{
    const QtMessageHandler before = qInstallMessageHandler(&writeEscaped);
    // Installed twice, it must not hand messages to itself.
    if (before != &writeEscaped)
        nextHandler.store(before);
}

QString withControlsEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace Logging

/*
 * Wraps Qt's Base64 encoding, and before decoding checks that the text is strict Base64: blanks
 * removed, length a multiple of four, at most two trailing "=" and only alphabet characters before
 * them.
 */
#include "shell/Base64Text.h"

namespace Base64Text {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool inAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
           || c == '/';
}

} // namespace

QByteArray encode(const QByteArray &data)
{
    return data.toBase64();
}

std::optional<QByteArray> decode(const QByteArray &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c))
            compact.append(c);
    }
    if (compact.size() % 4 != 0)
        return std::nullopt;
    const qsizetype size = compact.size();
    qsizetype padding = 0;
    // At most two trailing "=" count as padding, so "ab==" gives 2; a third "=", or one earlier in
    // the text, then fails the alphabet check below.
    while (padding < 2 && padding < size && compact.at(size - 1 - padding) == '=')
        ++padding;
    for (qsizetype i = 0; i < size - padding; ++i) {
        if (!inAlphabet(compact.at(i)))
            return std::nullopt;
    }
    return QByteArray::fromBase64(compact);
}

} // namespace Base64Text

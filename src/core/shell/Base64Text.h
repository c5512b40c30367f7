#pragma once

#include <QByteArray>

#include <optional>

// Base64 as the cipher text carries it: standard alphabet, "=" padding, no line breaks.
namespace Base64Text {

QByteArray encode(const QByteArray &data);

// Blanks and line breaks (as pasted text has them) are skipped; any other character
// outside the alphabet, misplaced padding or a length that is not a multiple of four
// means the text is not cipher text.
std::optional<QByteArray> decode(const QByteArray &text);

} // namespace Base64Text

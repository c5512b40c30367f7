#pragma once

#include <QtGlobal>

// Base64 for data that comes in pieces, with the rules of Base64Text: standard
// alphabet, "=" padding; on decoding, blanks and line breaks are skipped anywhere
// and anything else outside the alphabet, misplaced padding or a length that is not
// a multiple of four means the text is not Base64.
namespace Base64Stream {

// Characters that n bytes encode to.
constexpr qint64 encodedSize(qint64 n)
{
    return (n + 2) / 3 * 4;
}

// Encodes n bytes into out, which holds encodedSize(n) + 1 characters (a terminating
// zero follows the text); returns the characters of the text. Only the last piece
// of a text may have a length that is not a multiple of 3.
qint64 encode(const unsigned char *in, qint64 n, char *out);

class Decoder
{
public:
    // Most bytes that decoding n characters can give (including what finish() adds).
    static qint64 maxDecodedSize(qint64 n) { return n / 4 * 3 + 3; }

    // Decodes the next n characters into out; returns the bytes written, or -1 when
    // the text can no longer be Base64 (the decoder stays failed).
    qint64 feed(const char *in, qint64 n, unsigned char *out);
    // At the end of the text: writes the bytes of a padded last group; -1 when the
    // text ended in the middle of a group.
    qint64 finish(unsigned char *out);

private:
    quint32 bits_ = 0;
    int pending_ = 0; // characters of the current group
    int padding_ = 0; // "=" seen; nothing but "=" and blanks may follow
    bool failed_ = false;
};

} // namespace Base64Stream

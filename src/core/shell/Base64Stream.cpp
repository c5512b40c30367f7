/*
 * Base64 encoding through OpenSSL, and a decoder of its own that keeps its place between pieces of
 * text. The table sorts each byte into an alphabet value from 0 to 63, a blank, the padding sign
 * or an invalid byte. A Decoder carries the bits of an unfinished group and the padding seen from
 * one feed() call to the next, and finish() is called once the text has ended.
 */
#include "shell/Base64Stream.h"

#include <array>

#include <openssl/evp.h>

namespace Base64Stream {
namespace {

constexpr unsigned char blank = 0x40;
constexpr unsigned char pad = 0x41;
constexpr unsigned char invalid = 0xFF;

constexpr std::array<unsigned char, 256> makeTable()
{
    std::array<unsigned char, 256> table{};
    for (auto &entry : table)
        entry = invalid;
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (unsigned char v = 0; v < 64; ++v)
        table[static_cast<unsigned char>(alphabet[v])] = v;
    table[' '] = table['\t'] = table['\r'] = table['\n'] = blank;
    table['='] = pad;
    return table;
}

constexpr std::array<unsigned char, 256> table = makeTable();

} // namespace

qint64 encode(const unsigned char *in, qint64 n, char *out)
{
    // OpenSSL takes an int length: feed huge buffers in slices of whole groups.
    constexpr qint64 slice = qint64(3) << 28;
    qint64 written = 0;
    while (n > 0) {
        // The slice, 3 << 28 bytes, is a whole number of groups, so only the last slice can give
        // padding. It encodes to 4 << 28 characters, which still fits an int.
        const qint64 part = n < slice ? n : slice;
        written += EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out + written), in, int(part));
        in += part;
        n -= part;
    }
    out[written] = '\0';
    return written;
}

qint64 Decoder::feed(const char *in, qint64 n, unsigned char *out)
{
    if (failed_)
        return -1;
    const auto *text = reinterpret_cast<const unsigned char *>(in);
    unsigned char *const start = out;
    qint64 i = 0;
    while (i < n) {
        // Whole groups of alphabet characters, the usual case, four at a time.
        if (pending_ == 0 && padding_ == 0) {
            while (i + 4 <= n) {
                const unsigned a = table[text[i]], b = table[text[i + 1]], c = table[text[i + 2]],
                               d = table[text[i + 3]];
                // Blank, padding and invalid values all have bit 6 or 7 set, and alphabet values
                // have neither. Any of them ends the fast path and is handled one by one below.
                if ((a | b | c | d) & 0xC0)
                    break;
                const quint32 group = (a << 18) | (b << 12) | (c << 6) | d;
                out[0] = static_cast<unsigned char>(group >> 16);
                out[1] = static_cast<unsigned char>(group >> 8);
                out[2] = static_cast<unsigned char>(group);
                out += 3;
                i += 4;
            }
            if (i >= n)
                break;
        }
        const unsigned char v = table[text[i++]];
        if (v < 64) {
            // A letter after padding fails, since padding may only close the text.
            if (padding_ > 0) {
                failed_ = true;
                return -1;
            }
            bits_ = (bits_ << 6) | v;
            if (++pending_ == 4) {
                out[0] = static_cast<unsigned char>(bits_ >> 16);
                out[1] = static_cast<unsigned char>(bits_ >> 8);
                out[2] = static_cast<unsigned char>(bits_);
                out += 3;
                pending_ = 0;
                bits_ = 0;
            }
        } else if (v == pad) {
            if (++padding_ > 2) {
                failed_ = true;
                return -1;
            }
        } else if (v != blank) {
            failed_ = true;
            return -1;
        }
    }
    return out - start;
}

qint64 Decoder::finish(unsigned char *out)
{
    if (failed_)
        return -1;
    if (pending_ == 0 && padding_ == 0)
        return 0;
    // The last group must be whole with its padding: three characters and one "=" give two bytes,
    // and two characters and two "=" give one byte.
    if (pending_ + padding_ != 4) {
        failed_ = true;
        return -1;
    }
    // Three characters hold 18 bits, with the two bytes in their top 16; two characters hold 12
    // bits, with the byte in their top 8.
    if (pending_ == 3) {
        out[0] = static_cast<unsigned char>(bits_ >> 10);
        out[1] = static_cast<unsigned char>(bits_ >> 2);
        return 2;
    }
    out[0] = static_cast<unsigned char>(bits_ >> 4);
    return 1;
}

} // namespace Base64Stream

/*
 * Wraps OpenSSL's Blowfish in 64-bit output feedback. BlowfishOfbStream keeps the key schedule,
 * the 8-byte feedback block and the position within it. BlowfishMBS stores only the key and builds
 * a fresh stream for each call, restoring and returning the state so that one message can span
 * several calls.
 */
#include "shell/platform/BlowfishMBS.h"

#include <cstring>

BlowfishOfbStream::BlowfishOfbStream(const QByteArray &key, const Block &iv)
    : feedback_(iv)
{
    // constData() of an empty array still points at a terminating zero byte.
    BF_set_key(&schedule_, static_cast<int>(key.size()),
               reinterpret_cast<const unsigned char *>(key.constData()));
}

void BlowfishOfbStream::process(const unsigned char *in, unsigned char *out, std::size_t n)
{
    // BF_ofb64_encrypt takes a long length; feed very large buffers in slices.
    constexpr std::size_t slice = std::size_t(1) << 30;
    while (n > 0) {
        const std::size_t part = n < slice ? n : slice;
        BF_ofb64_encrypt(in, out, static_cast<long>(part), &schedule_, feedback_.data(),
                         &position_);
        in += part;
        out += part;
        n -= part;
    }
}

QByteArray BlowfishOfbStream::state() const
{
    QByteArray state(reinterpret_cast<const char *>(feedback_.data()), int(feedback_.size()));
    // The state is nine bytes: the eight feedback bytes, then the position as one byte.
    state.append(char(position_));
    return state;
}

void BlowfishOfbStream::restoreState(const QByteArray &state)
{
    // Any other length resets to zeros and position 0, which is also the fresh state of a stream
    // built with the default vector.
    if (state.size() != qsizetype(feedback_.size()) + 1) {
        feedback_.fill(0);
        position_ = 0;
        return;
    }
    std::memcpy(feedback_.data(), state.constData(), feedback_.size());
    // Masked to 0..7, the only offsets within an 8-byte block.
    position_ = static_cast<unsigned char>(state.at(qsizetype(feedback_.size()))) & 7;
}

void BlowfishMBS::SetKey(const QByteArray &key)
{
    key_ = key;
}

QByteArray BlowfishMBS::EncryptOFB64(const QByteArray &data, QByteArray &state) const
{
    BlowfishOfbStream stream(key_);
    if (!state.isEmpty())
        stream.restoreState(state);
    QByteArray out(data.size(), Qt::Uninitialized);
    stream.process(reinterpret_cast<const unsigned char *>(data.constData()),
                   reinterpret_cast<unsigned char *>(out.data()), std::size_t(data.size()));
    state = stream.state();
    return out;
}

QByteArray BlowfishMBS::DecryptOFB64(const QByteArray &data, QByteArray &state) const
{
    // Output feedback only masks the data with the key stream: both ways are one.
    return EncryptOFB64(data, state);
}

#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>

#include <openssl/blowfish.h>

// Blowfish in 64-bit output feedback, over OpenSSL's audited implementation.
// The key is the secret's bytes as given; the initial vector is 8 zero bytes and the
// feedback position starts at 0, so every fresh stream starts from the same state.
class BlowfishOfbStream
{
public:
    using Block = std::array<unsigned char, 8>;

    explicit BlowfishOfbStream(const QByteArray &key, const Block &iv = Block{});

    // Encrypts or decrypts (the same operation in OFB) n bytes, carrying the
    // feedback state to the next call; in and out may be the same buffer.
    void process(const unsigned char *in, unsigned char *out, std::size_t n);

    // The feedback state: the current block and the position within it.
    QByteArray state() const;
    void restoreState(const QByteArray &state);

private:
    BF_KEY schedule_;
    Block feedback_;
    int position_ = 0;
};

// The cipher object the text routines create once per message: key it, then
// encrypt or decrypt with a state block that is empty at the start of a message
// and carries the feedback state across calls.
class BlowfishMBS
{
public:
    void SetKey(const QByteArray &key);
    QByteArray EncryptOFB64(const QByteArray &data, QByteArray &state) const;
    QByteArray DecryptOFB64(const QByteArray &data, QByteArray &state) const;

private:
    QByteArray key_;
};

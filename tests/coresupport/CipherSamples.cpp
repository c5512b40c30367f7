#include "CipherSamples.h"

#include "shell/TextCipherCore.h"
#include "shell/platform/BlowfishMBS.h"

namespace kyvtest {

QByteArray clearTextEncryptingToFail(const QString &secret)
{
    // Output feedback masks the clear bytes with the key stream: undo the mask.
    QByteArray bytes = QByteArray::fromBase64("Fail");
    BlowfishOfbStream stream(TextCipherCore::cipherKey(secret));
    auto *data = reinterpret_cast<unsigned char *>(bytes.data());
    stream.process(data, data, std::size_t(bytes.size()));
    return bytes;
}

} // namespace kyvtest

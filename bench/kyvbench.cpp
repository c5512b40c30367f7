// Encrypts a large file to ".kyvEnc" and decrypts it back with the program's codec,
// and runs OpenSSL's own Blowfish OFB-64 and Base64 over the same data in the same run
// as the reference, once writing and flushing its output as the codec does and once
// computing only. Prints the throughput of each, the ratios and the peak resident size.
// Then encrypts a larger file the way the main window does, with a turn of the event loop
// after every chunk, and prints the longest time the event loop does not answer: the
// final flush of the output included, which a slow disk makes as long as it needs.
//
// kyvbench [--size-mib N] [--repeat N] [--dir FOLDER] [--pause-size-mib N]

#include "shell/platform/OutputFile.h"
#include "shell/platform/Yield.h"
#include "workspace/EncryptedFileCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <sys/resource.h>

namespace {

using namespace EncryptedFileCodec;

const QString secret = QStringLiteral("bench-secret-16c");
// The reference's chunk when it computes only: big, and a whole number of Base64 groups and
// Blowfish blocks. Writing, it takes the codec's chunks.
constexpr qint64 referenceChunk = qint64(3) << 20;
// Longer than a chunk takes on a slow machine, far shorter than a desktop lets a window
// go unanswered before it greys it out.
constexpr double pauseTargetSeconds = 0.25;

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Pseudo-random content written chunk by chunk, never held whole.
bool generate(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<quint64> block(std::size_t(1) << 19);
    quint64 state = 0x9E3779B97F4A7C15ull;
    for (qint64 left = size; left > 0;) {
        for (quint64 &word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const qint64 n = std::min<qint64>(left, qint64(block.size() * sizeof(quint64)));
        if (file.write(reinterpret_cast<const char *>(block.data()), n) != n)
            return false;
        left -= n;
    }
    return true;
}

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 chunk = qint64(4) << 20;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk))
            return false;
    }
    return true;
}

BF_KEY referenceKey()
{
    const QByteArray key = secret.toUtf8();
    BF_KEY schedule;
    BF_set_key(&schedule, int(key.size()),
               reinterpret_cast<const unsigned char *>(key.constData()));
    return schedule;
}

// Where the reference's output goes: nowhere when no path is given, else through the
// program's own OutputFile, written and flushed like the codec's output, and removed when
// this goes, after the clock has stopped.
class ReferenceOutput
{
public:
    explicit ReferenceOutput(const QString &path)
        : path_(path)
    {
        if (!path.isEmpty())
            file_.emplace(path, OutputFile::IfTargetExists::Replace);
    }
    ~ReferenceOutput()
    {
        if (file_)
            QFile::remove(path_);
    }
    ReferenceOutput(const ReferenceOutput &) = delete;
    ReferenceOutput &operator=(const ReferenceOutput &) = delete;

    bool writes() const { return file_.has_value(); }
    bool open() { return !file_ || file_->open().ok(); }
    bool write(const unsigned char *data, qint64 size)
    {
        return !file_ || file_->write(reinterpret_cast<const char *>(data), size).ok();
    }
    // The final flush, and the naming that follows it as it follows the codec's.
    bool flush() { return !file_ || file_->commit().ok(); }

private:
    QString path_;
    std::optional<OutputFile> file_;
};

// OpenSSL alone: read the file in chunks, Blowfish OFB-64, Base64. The text goes to
// outputPath chunk by chunk as the codec writes it, and is on the disk before the clock
// stops; without outputPath it is dropped. -1 when a file fails.
double referenceEncrypt(const QString &path, const QString &outputPath)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    ReferenceOutput output(outputPath);
    const qint64 chunk = output.writes() ? clearChunkSize : referenceChunk;
    const BF_KEY schedule = referenceKey();
    unsigned char iv[8] = {};
    int position = 0;
    const auto clear = std::make_unique<unsigned char[]>(std::size_t(chunk));
    const auto text = std::make_unique<unsigned char[]>(std::size_t(chunk / 3 * 4 + 1));
    QElapsedTimer timer;
    timer.start();
    if (!output.open())
        return -1;
    for (;;) {
        const qint64 n = file.read(reinterpret_cast<char *>(clear.get()), chunk);
        if (n <= 0)
            break;
        BF_ofb64_encrypt(clear.get(), clear.get(), long(n), &schedule, iv, &position);
        const int encoded = EVP_EncodeBlock(text.get(), clear.get(), int(n));
        if (!output.write(text.get(), encoded))
            return -1;
    }
    if (!output.flush())
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// OpenSSL alone over the cipher text part of an encrypted file: Base64, Blowfish OFB-64.
// The clear bytes go to outputPath as in referenceEncrypt.
double referenceDecrypt(const QString &path, qint64 cipherLength, const QString &outputPath)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    ReferenceOutput output(outputPath);
    // Writing, the codec's chunk of text: what its chunk of clear bytes encodes to (1 MiB).
    const qint64 textChunk = (output.writes() ? clearChunkSize : referenceChunk) / 3 * 4;
    const BF_KEY schedule = referenceKey();
    unsigned char iv[8] = {};
    int position = 0;
    const auto text = std::make_unique<unsigned char[]>(std::size_t(textChunk));
    const auto clear = std::make_unique<unsigned char[]>(std::size_t(textChunk / 4 * 3));
    QElapsedTimer timer;
    timer.start();
    if (!output.open())
        return -1;
    for (qint64 left = cipherLength; left > 0;) {
        const qint64 n = file.read(reinterpret_cast<char *>(text.get()), std::min(left, textChunk));
        if (n <= 0)
            break;
        int decoded = EVP_DecodeBlock(clear.get(), text.get(), int(n));
        left -= n;
        // EVP_DecodeBlock counts the last group's padding as bytes.
        if (left == 0 && decoded > 0)
            decoded -= int(text[n - 1] == '=') + int(n > 1 && text[n - 2] == '=');
        if (decoded > 0) {
            BF_ofb64_encrypt(clear.get(), clear.get(), long(decoded), &schedule, iv, &position);
            if (!output.write(clear.get(), decoded))
                return -1;
        }
    }
    if (!output.flush())
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

struct Pause
{
    double longestSeconds = -1;
    double totalSeconds = 0;
};

// Encrypts with a turn of the event loop after every chunk and while the output is
// flushed, as the window's file actions do, while a timer of 1 ms notes the longest time
// between its ticks; the time from the last tick to the end of the encryption counts too.
Pause longestPause(const QString &source, const QString &target)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto tick = [&clock, &last, &longest] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, tick);
    ticks.start();
    const auto turn = [] {
        Yield::doEvents();
        return true;
    };
    const Outcome out = encryptFile(
        source, target, secret, IfTargetExists::Replace, [turn](qint64, qint64) { return turn(); },
        turn);
    tick();
    Pause pause;
    pause.totalSeconds = clock.nsecsElapsed() / 1e9;
    if (out.result == Result::Done)
        pause.longestSeconds = longest / 1e9;
    return pause;
}

// The best time of each reference over the runs; a failed run fails it.
struct Reference
{
    double writtenSeconds = 1e300;
    double computedSeconds = 1e300;
    bool failed = false;

    void note(double written, double computed)
    {
        failed = failed || written < 0 || computed < 0;
        writtenSeconds = std::min(writtenSeconds, written);
        computedSeconds = std::min(computedSeconds, computed);
    }
};

double mibPerSecond(qint64 bytes, double seconds)
{
    return seconds > 0 ? bytes / 1048576.0 / seconds : 0;
}

// The ratio the target holds, and under it the ratio against the ceiling.
void printRatios(const char *direction, double codec, double written, double computed)
{
    std::printf(
        "%s  codec %8.1f MiB/s   OpenSSL written and flushed %8.1f MiB/s   ratio %.2f (target 0.80)\n",
        direction, codec, written, codec / written);
    std::printf("%32sOpenSSL computing only      %8.1f MiB/s   ratio %.2f (against the ceiling)\n",
                "", computed, codec / computed);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 sizeMiB = 256;
    qint64 pauseSizeMiB = 1024;
    int repeat = 3;
    QString folder;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QStringLiteral("--size-mib"))
            sizeMiB = args.at(i + 1).toLongLong();
        else if (args.at(i) == QStringLiteral("--repeat"))
            repeat = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QStringLiteral("--dir"))
            folder = args.at(i + 1);
        else if (args.at(i) == QStringLiteral("--pause-size-mib"))
            pauseSizeMiB = args.at(i + 1).toLongLong();
    }
    QTemporaryDir dir(folder.isEmpty() ? QString() : folder + QStringLiteral("/kyvbench-XXXXXX"));
    if (!dir.isValid() || sizeMiB <= 0 || pauseSizeMiB <= 0) {
        std::fprintf(stderr, "kyvbench: no work folder or no size\n");
        return 2;
    }
    const qint64 size = sizeMiB << 20;
    const QString source = dir.filePath(QStringLiteral("data.bin"));
    const QString encrypted = dir.filePath(QStringLiteral("data.kyvEnc"));
    const QString back = dir.filePath(QStringLiteral("back.bin"));
    std::printf("kyvbench: %lld MiB file, best of %d runs\n", static_cast<long long>(sizeMiB),
                repeat);
    if (!generate(source, size)) {
        std::fprintf(stderr, "kyvbench: cannot write the input file\n");
        return 2;
    }

    double encryptSeconds = 1e300, decryptSeconds = 1e300;
    for (int run = 0; run < repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Outcome out = encryptFile(source, encrypted, secret, IfTargetExists::Replace);
        const double e = timer.nsecsElapsed() / 1e9;
        timer.restart();
        const Outcome in = decryptFile(encrypted, back, secret, IfTargetExists::Replace);
        const double d = timer.nsecsElapsed() / 1e9;
        if (out.result != Result::Done || in.result != Result::Done) {
            std::fprintf(stderr, "kyvbench: the codec failed\n");
            return 1;
        }
        encryptSeconds = std::min(encryptSeconds, e);
        decryptSeconds = std::min(decryptSeconds, d);
    }
    const long codecPeak = peakResidentKiB();
    if (!sameContent(source, back)) {
        std::fprintf(stderr, "kyvbench: the decrypted file differs from the input\n");
        return 1;
    }

    const qint64 cipherLength = QFileInfo(encrypted).size() - nameFieldLength;
    // The reference's output lies beside the codec's, on the same disk.
    const QString referenceOutput = dir.filePath(QStringLiteral("reference.out"));
    Reference refEnc, refDec;
    for (int run = 0; run < repeat; ++run) {
        refEnc.note(referenceEncrypt(source, referenceOutput), referenceEncrypt(source, {}));
        refDec.note(referenceDecrypt(encrypted, cipherLength, referenceOutput),
                    referenceDecrypt(encrypted, cipherLength, {}));
    }
    if (refEnc.failed || refDec.failed) {
        std::fprintf(stderr, "kyvbench: the reference failed to read or write\n");
        return 2;
    }

    // The target is held against a reference that does the codec's whole work: its output
    // written in the same chunks and flushed to the disk before the clock stops, as the
    // codec's must be before it is named. OpenSSL computing only is the ceiling, the speed
    // the cipher and Base64 alone allow with no disk in the way; the ratio against it shows
    // what is left to gain outside the disk.
    const double enc = mibPerSecond(size, encryptSeconds);
    const double dec = mibPerSecond(size, decryptSeconds);
    const double refEncWritten = mibPerSecond(size, refEnc.writtenSeconds);
    const double refDecWritten = mibPerSecond(size, refDec.writtenSeconds);
    const double refEncComputed = mibPerSecond(size, refEnc.computedSeconds);
    const double refDecComputed = mibPerSecond(size, refDec.computedSeconds);
    printRatios("encrypt", enc, refEncWritten, refEncComputed);
    printRatios("decrypt", dec, refDecWritten, refDecComputed);
    std::printf(
        "peak resident size: %.1f MiB during the codec runs, %.1f MiB in all (target under 64)\n",
        codecPeak / 1024.0, peakResidentKiB() / 1024.0);

    // The files of the throughput runs make room for the larger one.
    QFile::remove(encrypted);
    QFile::remove(back);
    if (!generate(source, pauseSizeMiB << 20)) {
        std::fprintf(stderr, "kyvbench: cannot write the input file\n");
        return 2;
    }
    const Pause pause = longestPause(source, encrypted);
    if (pause.longestSeconds < 0) {
        std::fprintf(stderr, "kyvbench: the codec failed\n");
        return 1;
    }
    std::printf(
        "event loop: longest pause %.3f s in a %lld MiB encryption of %.2f s, flush included (target under %.2f s)\n",
        pause.longestSeconds, static_cast<long long>(pauseSizeMiB), pause.totalSeconds,
        pauseTargetSeconds);

    const bool met = enc / refEncWritten >= 0.8 && dec / refDecWritten >= 0.8
                     && peakResidentKiB() < 64 * 1024 && pause.longestSeconds < pauseTargetSeconds;
    std::printf("%s\n", met ? "targets met" : "targets NOT met");
    return met ? 0 : 1;
}

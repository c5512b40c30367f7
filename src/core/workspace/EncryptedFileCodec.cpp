#include "workspace/EncryptedFileCodec.h"

#include "shell/Base64Stream.h"
#include "shell/TextCipherCore.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"
#include "shell/platform/BlowfishMBS.h"
#include "shell/platform/OutputFile.h"
#include "shell/platform/RegularFile.h"
#include "workspace/OutputNames.h"

#include <QFile>

#include <future>
#include <memory>

namespace EncryptedFileCodec {
namespace {

// A UTF-8 character takes at most 4 bytes.
constexpr qint64 maxNameFieldBytes = 4 * nameFieldLength;
// Cipher text characters per chunk when decrypting.
constexpr qint64 textChunkSize = qint64(1) << 20;

// A folder, a pipe or a device is not a file to encrypt or decrypt, and finding out
// never waits for a pipe's writer.
bool openSource(QFile &file, Outcome &outcome)
{
    const IoOutcome<> opened = RegularFile::openForReading(file);
    outcome.reason = opened.reason();
    return opened.ok();
}

// Reads until size bytes or the end of the file; -1 on a read error.
qint64 readFully(QFile &file, char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(buffer + got, size - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Length in bytes of the well-formed UTF-8 character at text (n bytes left), 0 if none.
qint64 utf8CharacterLength(const unsigned char *text, qint64 n)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    qint64 length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (n < length || text[1] < low || text[1] > high)
        return 0;
    for (qint64 i = 2; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// Where the last `characters` characters of tail begin, or -1 when the tail holds
// fewer characters or they are not well-formed UTF-8.
qint64 lastCharactersStart(const QByteArray &tail, int characters)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(tail.constData());
    qint64 start = tail.size();
    for (int found = 0; found < characters;) {
        if (start == 0)
            return -1;
        if ((bytes[--start] & 0xC0) != 0x80)
            ++found;
    }
    for (qint64 at = start; at < tail.size();) {
        const qint64 length = utf8CharacterLength(bytes + at, tail.size() - at);
        if (length == 0)
            return -1;
        at += length;
    }
    return start;
}

struct NameFieldPlace
{
    Result result = Result::Done;
    QString storedName;
    qint64 cipherLength = 0;
};

NameFieldPlace locateNameField(QFile &file)
{
    NameFieldPlace place;
    const qint64 size = file.size();
    const qint64 tailSize = qMin(size, maxNameFieldBytes);
    QByteArray tail(qsizetype(tailSize), Qt::Uninitialized);
    if (!file.seek(size - tailSize) || readFully(file, tail.data(), tailSize) != tailSize
        || !file.seek(0)) {
        place.result = Result::CannotReadSource;
        return place;
    }
    const qint64 start = lastCharactersStart(tail, nameFieldLength);
    const QString field = start < 0 ? QString() : QString::fromUtf8(tail.mid(qsizetype(start)));
    const qsizetype star = field.indexOf(QLatin1Char('*'));
    if (star < 0) {
        place.result = Result::Corrupted;
        return place;
    }
    place.storedName = field.left(star);
    place.cipherLength = size - (tailSize - start);
    return place;
}

// The output, written beside the target and put in place by commit() only.
class Output
{
public:
    Output(const QString &target, IfTargetExists ifExists)
        : file_(ifExists == IfTargetExists::PickFreeName ? freePath(target) : target,
                ifExists == IfTargetExists::Replace ? OutputFile::IfTargetExists::Replace
                                                    : OutputFile::IfTargetExists::Fail,
                nextFreePath(target, ifExists))
    {}

    IoOutcome<> open() { return file_.open(); }
    IoOutcome<> write(const char *data, qint64 size) { return file_.write(data, size); }

    // Done, Cancelled (discarded when the flush returned) or CannotWriteTarget.
    Outcome commit(Outcome outcome, const FlushTurn &whileFlushing)
    {
        bool cancelled = false;
        OutputFile::WhileWaiting turn;
        if (whileFlushing) {
            turn = [&whileFlushing, &cancelled] {
                const bool wanted = whileFlushing();
                cancelled = cancelled || !wanted;
                return wanted;
            };
        }
        const IoOutcome<> committed = file_.commit(turn);
        if (!committed) {
            outcome.result = cancelled ? Result::Cancelled : Result::CannotWriteTarget;
            outcome.reason = cancelled ? QString() : committed.reason();
            return outcome;
        }
        outcome.result = Result::Done;
        outcome.writtenPath = file_.path();
        return outcome;
    }

private:
    static QString freePath(const QString &target)
    {
        return OutputNames::firstFreePath(OutputNames::folderOf(target),
                                          OutputNames::nameOf(target));
    }

    // A free name picked when writing began may be taken by another writer before the
    // output is named; the next free one is picked then.
    static OutputFile::NextFreePath nextFreePath(const QString &target, IfTargetExists ifExists)
    {
        if (ifExists != IfTargetExists::PickFreeName)
            return {};
        return [target] { return freePath(target); };
    }

    // An output not committed is discarded when this goes.
    OutputFile file_;
};

// Writes each chunk on a second thread while the next one is being ciphered, so the
// copy into the file overlaps the cipher work instead of adding to it. It owns the two
// buffers it writes from and waits for its write before anything of it goes, so no
// buffer can be freed while a write still reads it, whatever order things are declared in.
class BackgroundWriter
{
public:
    BackgroundWriter(Output &output, std::size_t bufferSize)
        : output_(output)
        , buffers_{std::make_unique<char[]>(bufferSize), std::make_unique<char[]>(bufferSize)}
    {}
    // A write still running when the outcome is already decided only has to end.
    ~BackgroundWriter() { static_cast<void>(wait()); }
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // The buffer to fill next; never the one being written.
    char *buffer() { return buffers_[next_].get(); }
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(buffer()); }

    // Writes the first size bytes of buffer() and turns to the other buffer. A failure
    // when a previous write failed.
    IoOutcome<> write(qint64 size)
    {
        if (IoOutcome<> previous = wait(); !previous)
            return previous;
        const char *data = buffer();
        next_ ^= 1;
        pending_ = std::async(std::launch::async,
                              [this, data, size] { return output_.write(data, size); });
        return IoOutcome<>::success();
    }

    // Waits for the write in progress; the first failure stays.
    IoOutcome<> wait()
    {
        if (pending_.valid()) {
            IoOutcome<> done = pending_.get();
            if (outcome_)
                outcome_ = std::move(done);
        }
        return outcome_;
    }

private:
    Output &output_;
    std::unique_ptr<char[]> buffers_[2];
    int next_ = 0;
    std::future<IoOutcome<>> pending_;
    IoOutcome<> outcome_ = IoOutcome<>::success();
};

Outcome finished(Outcome outcome, Result result)
{
    outcome.result = result;
    return outcome;
}

Outcome finished(Outcome outcome, Result result, const QString &reason)
{
    outcome.reason = reason;
    return finished(outcome, result);
}

Outcome cannotRead(Outcome outcome, const QFile &source)
{
    return finished(outcome, Result::CannotReadSource, source.errorString());
}

} // namespace

QByteArray nameField(const QString &fileName)
{
    const QString kept = TextRule::left(fileName, nameFieldLength - 1);
    return mCodebaseStd::fFixStringLength(kept, nameFieldLength, QStringLiteral("*")).toUtf8();
}

Outcome readStoredName(const QString &encryptedPath)
{
    Outcome outcome;
    QFile file(encryptedPath);
    if (!openSource(file, outcome))
        return finished(outcome, Result::CannotReadSource);
    const NameFieldPlace place = locateNameField(file);
    if (place.result == Result::CannotReadSource)
        return cannotRead(outcome, file);
    outcome.storedName = place.storedName;
    return finished(outcome, place.result);
}

Outcome encryptFile(const QString &sourcePath, const QString &targetPath, const QString &secret,
                    IfTargetExists ifExists, const Progress &progress,
                    const FlushTurn &whileFlushing)
{
    Outcome outcome;
    QFile source(sourcePath);
    if (!openSource(source, outcome))
        return finished(outcome, Result::CannotReadSource);
    const QByteArray field = nameField(OutputNames::nameOf(sourcePath));
    outcome.storedName = QString::fromUtf8(field.left(field.indexOf('*')));

    Output output(targetPath, ifExists);
    if (const IoOutcome<> opened = output.open(); !opened)
        return finished(outcome, Result::CannotWriteTarget, opened.reason());

    const qint64 total = source.size();
    BlowfishOfbStream cipher(TextCipherCore::cipherKey(secret));
    const auto clear = std::make_unique<unsigned char[]>(std::size_t(clearChunkSize));
    BackgroundWriter writer(output, std::size_t(Base64Stream::encodedSize(clearChunkSize) + 1));
    qint64 done = 0;
    for (;;) {
        const qint64 n = readFully(source, reinterpret_cast<char *>(clear.get()), clearChunkSize);
        if (n < 0)
            return cannotRead(outcome, source);
        if (n == 0)
            break;
        cipher.process(clear.get(), clear.get(), std::size_t(n));
        char *const text = writer.buffer();
        const qint64 textLength = Base64Stream::encode(clear.get(), n, text);
        done += n;
        if (done == 3 && TextCipherCore::isFailSentinel(text, textLength))
            return finished(outcome, Result::FailSentinel);
        if (const IoOutcome<> written = writer.write(textLength); !written)
            return finished(outcome, Result::CannotWriteTarget, written.reason());
        if (progress && !progress(done, total))
            return finished(outcome, Result::Cancelled);
        // A short chunk is the end: nothing may follow a partial Base64 group.
        if (n < clearChunkSize)
            break;
    }
    IoOutcome<> written = writer.wait();
    if (written)
        written = output.write(field.constData(), field.size());
    if (!written)
        return finished(outcome, Result::CannotWriteTarget, written.reason());
    return output.commit(outcome, whileFlushing);
}

Outcome decryptFile(const QString &sourcePath, const QString &targetPath, const QString &secret,
                    IfTargetExists ifExists, const Progress &progress,
                    const FlushTurn &whileFlushing)
{
    Outcome outcome;
    QFile source(sourcePath);
    if (!openSource(source, outcome))
        return finished(outcome, Result::CannotReadSource);
    const NameFieldPlace place = locateNameField(source);
    outcome.storedName = place.storedName;
    if (place.result == Result::CannotReadSource)
        return cannotRead(outcome, source);
    if (place.result != Result::Done)
        return finished(outcome, place.result);

    Output output(targetPath, ifExists);
    if (const IoOutcome<> opened = output.open(); !opened)
        return finished(outcome, Result::CannotWriteTarget, opened.reason());

    BlowfishOfbStream cipher(TextCipherCore::cipherKey(secret));
    Base64Stream::Decoder decoder;
    const auto text = std::make_unique<char[]>(std::size_t(textChunkSize));
    BackgroundWriter writer(output,
                            std::size_t(Base64Stream::Decoder::maxDecodedSize(textChunkSize)));
    // The first clear bytes, enough to tell whether the whole is "Fail".
    char head[5];
    qint64 clearTotal = 0;
    // Deciphers the n bytes decoded into the writer's buffer and writes them.
    const auto emitClear = [&](qint64 n) {
        unsigned char *const clear = writer.bytes();
        cipher.process(clear, clear, std::size_t(n));
        for (qint64 i = 0; i < n && clearTotal + i < qint64(sizeof head); ++i)
            head[clearTotal + i] = char(clear[i]);
        clearTotal += n;
        return writer.write(n);
    };

    const qint64 total = place.cipherLength;
    for (qint64 done = 0; done < total;) {
        const qint64 want = qMin(textChunkSize, total - done);
        if (readFully(source, text.get(), want) != want)
            return cannotRead(outcome, source);
        const qint64 n = decoder.feed(text.get(), want, writer.bytes());
        if (n < 0)
            return finished(outcome, Result::NotBase64);
        if (const IoOutcome<> written = emitClear(n); !written)
            return finished(outcome, Result::CannotWriteTarget, written.reason());
        done += want;
        if (progress && !progress(done, total))
            return finished(outcome, Result::Cancelled);
    }
    const qint64 last = decoder.finish(writer.bytes());
    if (last < 0)
        return finished(outcome, Result::NotBase64);
    IoOutcome<> written = emitClear(last);
    if (written)
        written = writer.wait();
    if (!written)
        return finished(outcome, Result::CannotWriteTarget, written.reason());
    if (TextCipherCore::isFailSentinel(head, clearTotal))
        return finished(outcome, Result::FailSentinel);
    return output.commit(outcome, whileFlushing);
}

Outcome encryptIntoFolder(const QString &sourcePath, const QString &folder, const QString &secret,
                          const Progress &progress, const FlushTurn &whileFlushing)
{
    const QString name = OutputNames::encryptedName(OutputNames::nameOf(sourcePath));
    return encryptFile(sourcePath, OutputNames::pathIn(folder, name), secret,
                       IfTargetExists::PickFreeName, progress, whileFlushing);
}

Outcome decryptIntoFolder(const QString &sourcePath, const QString &folder, const QString &secret,
                          const Progress &progress, const FlushTurn &whileFlushing)
{
    const Outcome named = readStoredName(sourcePath);
    if (named.result != Result::Done)
        return named;
    const QString name = OutputNames::safeFileName(named.storedName, sourcePath);
    return decryptFile(sourcePath, OutputNames::pathIn(folder, name), secret,
                       IfTargetExists::PickFreeName, progress, whileFlushing);
}

} // namespace EncryptedFileCodec

/*
 * End-to-end tests of EncryptedFileCodec on real files. They cover encryptFile and decryptFile
 * onto a chosen path, encryptIntoFolder and decryptIntoFolder with a picked free name, and
 * readStoredName. encryptedWhole builds the expected file on its own terms: TextCipherCore's
 * Base64 cipher text, then a name field of nameFieldLength characters padded with '*'. Outputs are
 * compared with it byte for byte. Each case works in a fresh subfolder from folder(), and
 * entries() checks that nothing else was left behind. Scoped switches from the support code change
 * behaviour for the whole process, but only for the case that holds them.
 */
#include "CipherSamples.h"
#include "CoreTestMain.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "WriteFaults.h"

#include "shell/Base64Stream.h"
#include "shell/Base64Text.h"
#include "shell/TextCipherCore.h"
#include "shell/platform/HiddenOutputs.h"
#include "shell/platform/OutputFile.h"
#include "workspace/EncryptedFileCodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

using namespace EncryptedFileCodec;
using kyvtest::entries;
using kyvtest::InEmptyWorkingFolder;
using kyvtest::rawField;
using kyvtest::readFile;
using kyvtest::writeFile;

namespace {

// Every call here must use this secret, because encryptedWhole builds the expected bytes with it.
const QString secret = QStringLiteral("Kyv-s3cret");

QByteArray randomBytes(qint64 size, quint32 seed)
{
    // Whole 32-bit words are filled first, then the 0 to 3 bytes left over one at a time. For 1001
    // bytes, 250 words cover bytes 0 to 999 and byte 1000 comes from bounded(256). The same seed
    // always gives the same bytes.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    for (qsizetype i = bytes.size() / 4 * 4; i < bytes.size(); ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

qsizetype characters(const QString &text)
{
    // Counts code points rather than UTF-16 units, so an emoji counts as 1, not 2.
    return text.toUcs4().size();
}

// The name field built by hand: the name cut to 99 characters when it has 100 or
// more, then "*" up to 100 characters.
QByteArray expectedField(const QString &name)
{
    QList<uint> points = name.toUcs4();
    // Example: a 130-character name keeps 99 characters plus one '*', and a 99-character name also
    // gets one '*'. The field therefore always ends in '*', and the stored name is what comes
    // before the first '*'.
    if (points.size() >= nameFieldLength)
        points.resize(nameFieldLength - 1);
    QString field = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()),
                                      points.size());
    while (characters(field) < nameFieldLength)
        field += QLatin1Char('*');
    return field.toUtf8();
}

// An encrypted file made at once, the way the layout defines it.
QByteArray encryptedWhole(const QByteArray &content, const QString &fieldName)
{
    // The streamed output must equal this one-shot result byte for byte.
    return TextCipherCore::encrypt(content, secret).text + expectedField(fieldName);
}

// n times the three-byte character "密".
QString han(int n)
{
    // Each character is 3 bytes in UTF-8, so han(83) is 249 bytes, close to the 255-byte name
    // limit.
    return QString(n, QChar(0x5BC6));
}

QString emoji(int n)
{
    // Each emoji is one code point, two UTF-16 units and 4 bytes in UTF-8.
    return QStringLiteral("\U0001F600").repeated(n);
}

// The outcomes of the work, or nothing when it did not finish within a few seconds
// (it is left blocked on its thread).
std::optional<QList<Outcome>> withinSeconds(const std::function<QList<Outcome>()> &work)
{
    std::promise<QList<Outcome>> promise;
    std::future<QList<Outcome>> result = promise.get_future();
    // The thread is detached, so a call blocked for good leaves the test free to fail. The lambda
    // owns copies of the work and the promise, so nothing on this stack is touched after
    // withinSeconds returns.
    std::thread([work, promise = std::move(promise)]() mutable {
        promise.set_value(work());
    }).detach();
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

// Encrypts or decrypts the source onto the target, replacing a file there, or into the
// target as a folder.
Outcome convert(bool encrypting, const QString &source, const QString &target, bool intoFolder,
                const FlushTurn &whileFlushing = {})
{
    // No progress callback is passed ({}), only the flush turn.
    if (intoFolder)
        return encrypting ? encryptIntoFolder(source, target, secret, {}, whileFlushing)
                          : decryptIntoFolder(source, target, secret, {}, whileFlushing);
    return encrypting
               ? encryptFile(source, target, secret, IfTargetExists::Replace, {}, whileFlushing)
               : decryptFile(source, target, secret, IfTargetExists::Replace, {}, whileFlushing);
}

} // namespace

class TestCodec : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole run, removed together with the test object.
    QTemporaryDir dir_;

    QString path(const QString &name) const { return dir_.filePath(name); }

    // Outputs are written to an unnamed file, or to a short hidden one where the file
    // system holds no unnamed files.
    static void temporaryWays()
    {
        // A table with only the namedTemporary column, for cases that vary nothing else.
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("unnamed temporary") << false;
        QTest::newRow("named temporary") << true;
    }

    // A fresh, empty folder for one case.
    QString folder(const QString &name) const
    {
        const QString folderPath = path(name);
        // Rows of a case reuse the same folder name, so leftovers from the previous row are
        // removed first.
        QDir(folderPath).removeRecursively();
        QDir().mkpath(folderPath);
        return folderPath;
    }

private slots:
    void roundTripBySize_data()
    {
        QTest::addColumn<qint64>("size");
        const qint64 chunk = clearChunkSize;
        // Sizes 0 to 4 cover the empty file and each remainder of size mod 3 (0, 1 and 2) that
        // decides Base64 padding. The others straddle one chunk, and the last ends two bytes into
        // a fourth chunk.
        for (qint64 size : {qint64(0), qint64(1), qint64(2), qint64(3), qint64(4), chunk - 1, chunk,
                            chunk + 1, 3 * chunk + 2})
            QTest::newRow(QByteArray::number(size).constData()) << size;
    }

    // The streamed file equals the whole file encrypted at once, and decrypts back.
    void roundTripBySize()
    {
        QFETCH(qint64, size);
        const QString work = folder(QStringLiteral("size"));
        const QString source = work + QStringLiteral("/data.bin");
        // The seed depends on the size, so each row gets different content.
        const QByteArray content = randomBytes(size, quint32(size) + 11);
        QVERIFY(writeFile(source, content));

        QList<qint64> seen;
        // Returning done <= total cancels the work on an overcount, which then fails the Done
        // check.
        const Progress record = [&seen](qint64 done, qint64 total) {
            seen.append(done);
            return done <= total;
        };
        const QString encrypted = work + QStringLiteral("/data.kyvEnc");
        const Outcome out = encryptFile(source, encrypted, secret, IfTargetExists::Replace, record);
        QCOMPARE(out.result, Result::Done);
        QCOMPARE(out.writtenPath, encrypted);
        QCOMPARE(out.storedName, QStringLiteral("data.bin"));
        QCOMPARE(readFile(encrypted), encryptedWhole(content, QStringLiteral("data.bin")));
        // One call per chunk, the last at the whole size.
        QCOMPARE(seen.size(), qsizetype((size + clearChunkSize - 1) / clearChunkSize));
        if (size > 0)
            QCOMPARE(seen.last(), size);

        const QString back = work + QStringLiteral("/back.bin");
        const Outcome in = decryptFile(encrypted, back, secret, IfTargetExists::Replace);
        QCOMPARE(in.result, Result::Done);
        QCOMPARE(in.storedName, QStringLiteral("data.bin"));
        QCOMPARE(readFile(back), content);
        // Exactly these three names, so no temporary file was left beside the outputs.
        QCOMPARE(entries(work), (QStringList{QStringLiteral("back.bin"), QStringLiteral("data.bin"),
                                             QStringLiteral("data.kyvEnc")}));
    }

    void roundTripByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        // 95 'n' plus ".txt" is 99 characters; n100 and n130 are built the same way.
        const QString n99 = QString(95, QLatin1Char('n')) + QStringLiteral(".txt");
        const QString n100 = QString(96, QLatin1Char('n')) + QStringLiteral(".txt");
        const QString n130 = QString(126, QLatin1Char('n')) + QStringLiteral(".txt");
        const QString emoji = QStringLiteral("notes \U0001F600.txt");
        // The cut at 99 characters falls right after a character of two UTF-16 units.
        const QString emojiAtCut = QString(98, QLatin1Char('e'))
                                   + QStringLiteral("\U0001F600z.txt");
        QTest::newRow("ascii") << QStringLiteral("report.txt") << QStringLiteral("report.txt");
        QTest::newRow("accented") << QStringLiteral("Résumé à Zürich.odt")
                                  << QStringLiteral("Résumé à Zürich.odt");
        QTest::newRow("99 characters") << n99 << n99;
        QTest::newRow("100 characters") << n100 << n100.left(99);
        QTest::newRow("130 characters") << n130 << n130.left(99);
        // The stored name ends at the first '*', so "a*b.txt" reads back as "a".
        QTest::newRow("star") << QStringLiteral("a*b.txt") << QStringLiteral("a");
        QTest::newRow("emoji") << emoji << emoji;
        QTest::newRow("emoji at the cut")
            << emojiAtCut << QString(98, QLatin1Char('e')) + QStringLiteral("\U0001F600");
    }

    void roundTripByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        const QString work = folder(QStringLiteral("name"));
        const QString source = work + QLatin1Char('/') + name;
        const QByteArray content = randomBytes(1000, 5);
        QVERIFY(writeFile(source, content));

        const QString out = folder(QStringLiteral("name-out"));
        const Outcome encrypted = encryptIntoFolder(source, out, secret);
        QCOMPARE(encrypted.result, Result::Done);
        QCOMPARE(encrypted.storedName, stored);
        const QByteArray bytes = readFile(encrypted.writtenPath);
        // The field is built from the full source name; expectedField makes the cut itself.
        QCOMPARE(bytes, encryptedWhole(content, name));
        // The field's size in bytes varies with UTF-8, but it always spans exactly nameFieldLength
        // characters.
        QCOMPARE(characters(QString::fromUtf8(bytes.right(expectedField(name).size()))),
                 qsizetype(nameFieldLength));

        // readStoredName needs no secret, because the name field is plain text after the cipher
        // text.
        QCOMPARE(readStoredName(encrypted.writtenPath).storedName, stored);
        const QString back = folder(QStringLiteral("name-back"));
        const Outcome decrypted = decryptIntoFolder(encrypted.writtenPath, back, secret);
        QCOMPARE(decrypted.result, Result::Done);
        // The output in the folder is named after the stored name, which may be cut.
        QCOMPARE(decrypted.writtenPath, back + QLatin1Char('/') + stored);
        QCOMPARE(readFile(decrypted.writtenPath), content);
    }

    void wrongSecretGivesOtherBytesUnderTheRightName()
    {
        const QString work = folder(QStringLiteral("wrong"));
        const QByteArray content = "The quick brown fox jumps over the lazy dog";
        QVERIFY(writeFile(work + QStringLiteral("/fox.txt"), content));
        const Outcome encrypted = encryptIntoFolder(work + QStringLiteral("/fox.txt"), work,
                                                    secret);
        QCOMPARE(encrypted.result, Result::Done);
        const QString back = folder(QStringLiteral("wrong-back"));
        const Outcome decrypted = decryptIntoFolder(encrypted.writtenPath, back,
                                                    QStringLiteral("other-key"));
        // The codec reports Done under the wrong key. The plain name field brings the right name
        // back, while the bytes keep their count but differ.
        QCOMPARE(decrypted.result, Result::Done);
        QCOMPARE(decrypted.writtenPath, back + QStringLiteral("/fox.txt"));
        const QByteArray wrong = readFile(decrypted.writtenPath);
        QCOMPARE(wrong.size(), content.size());
        QVERIFY(wrong != content);
    }

    // Blanks and line breaks in the cipher text are skipped as in pasted cipher text.
    void cipherTextWithLineBreaks()
    {
        const QByteArray content = randomBytes(300, 9);
        QByteArray cipher = TextCipherCore::encrypt(content, secret).text;
        // Each insert adds two bytes, so a step of 78 leaves lines of 76 Base64 characters.
        for (qsizetype at = 76; at < cipher.size(); at += 78)
            cipher.insert(at, "\r\n");
        // A run of blanks inside the first line as well.
        cipher.insert(5, "  \t");
        const QString encrypted = path(QStringLiteral("wrapped.kyvEnc"));
        QVERIFY(writeFile(encrypted, cipher + rawField(QStringLiteral("wrapped.bin"))));
        const QString back = path(QStringLiteral("wrapped.bin"));
        QCOMPARE(decryptFile(encrypted, back, secret, IfTargetExists::Replace).result,
                 Result::Done);
        QCOMPARE(readFile(back), content);
    }

    void corrupted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first three rows are too short in characters. The emoji row has 396 bytes but only
        // 99 characters, so the field length counts characters. "no star" has a full field with no
        // '*' at all. The remaining rows keep the field at about 100 characters but end it in
        // bytes that are not valid UTF-8.
        const QByteArray cipher = TextCipherCore::encrypt("hello", secret).text;
        const QByteArray field = rawField(QStringLiteral("hello.txt"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("99 characters") << QByteArray(99, '*');
        QTest::newRow("99 four-byte characters")
            << QStringLiteral("\U0001F600").toUtf8().repeated(99);
        QTest::newRow("no star") << cipher + QByteArray(100, 'A');
        QTest::newRow("last byte not UTF-8") << cipher + field.left(99) + "\xFF";
        QTest::newRow("cut character") << cipher + field.left(98) + "\xF0\x9F\x98";
        QTest::newRow("lone continuation byte") << cipher + field.left(99) + "\x80";
        QTest::newRow("overlong form") << cipher + field.left(98) + "\xC0\xAF";
        QTest::newRow("surrogate") << cipher + field.left(97) + "\xED\xA0\x80";
        QTest::newRow("beyond U+10FFFF") << cipher + field.left(96) + "\xF4\x90\x80\x80";
    }

    void corrupted()
    {
        QFETCH(QByteArray, bytes);
        const QString work = folder(QStringLiteral("corrupted"));
        const QString source = work + QStringLiteral("/bad.kyvEnc");
        QVERIFY(writeFile(source, bytes));
        // All three entry points must agree on Corrupted.
        QCOMPARE(readStoredName(source).result, Result::Corrupted);
        const QString out = folder(QStringLiteral("corrupted-out"));
        QCOMPARE(decryptIntoFolder(source, out, secret).result, Result::Corrupted);
        QCOMPARE(
            decryptFile(source, out + QStringLiteral("/x"), secret, IfTargetExists::Replace).result,
            Result::Corrupted);
        // Not even an empty or hidden file may appear.
        QVERIFY(entries(out).isEmpty());
    }

    // Exactly 100 characters, all of them the name field: an empty file comes back.
    void nameFieldAlone()
    {
        const QString source = path(QStringLiteral("alone.kyvEnc"));
        // There is no cipher text before the field: empty Base64 decodes to empty content. "é.txt"
        // plus 95 stars is 100 characters in 101 bytes.
        QVERIFY(writeFile(source, rawField(QStringLiteral("é.txt"))));
        const QString out = folder(QStringLiteral("alone-out"));
        const Outcome outcome = decryptIntoFolder(source, out, secret);
        QCOMPARE(outcome.result, Result::Done);
        QCOMPARE(outcome.writtenPath, out + QStringLiteral("/é.txt"));
        QCOMPARE(readFile(outcome.writtenPath), QByteArray());
    }

    void notBase64_data()
    {
        kyvtest::addNotBase64Rows();
        // 3 MiB of 'A' is a whole number of Base64 groups, so the bad group arrives only after
        // many chunks have been decoded. The target must still be untouched.
        QTest::newRow("bad character after many chunks")
            << QByteArray(3 * 1024 * 1024, 'A') + "A?AA";
    }

    // Nothing is written, and a file of the target's name stays as it was.
    void notBase64()
    {
        QFETCH(QByteArray, cipher);
        const QString work = folder(QStringLiteral("base64"));
        const QString source = work + QStringLiteral("/bad.kyvEnc");
        QVERIFY(writeFile(source, cipher + rawField(QStringLiteral("keep.txt"))));
        const QString target = work + QStringLiteral("/keep.txt");
        // Even with IfTargetExists::Replace, the existing target is replaced only on success.
        QVERIFY(writeFile(target, "precious"));
        QCOMPARE(decryptFile(source, target, secret, IfTargetExists::Replace).result,
                 Result::NotBase64);
        QCOMPARE(readFile(target), QByteArray("precious"));
        // No temporary output is left beside the target.
        QCOMPARE(entries(work),
                 (QStringList{QStringLiteral("bad.kyvEnc"), QStringLiteral("keep.txt")}));
    }

    // The streaming decoder accepts and rejects what Base64Text does, however the text is cut.
    void decoderAgreesWithBase64Text_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Rows cover valid and padded texts, texts with blanks, and wrongly padded, cut or foreign
        // texts. Row names spell out \r, \n and \t.
        for (const char *text :
             {"", "QQ==", "QUI=", "QUJD", "QUJDRA==", " Q U\r\nJ D\t", "QQ= =", "QQ==\n", "QQ",
              "QQ=", "Q===", "====", "QUJD=", "QUJD==", "QQ==QQ==", "Q", "QU!D", "QUJDR", "\n\n"})
            QTest::newRow(QByteArray(text)
                              .replace('\r', "\\r")
                              .replace('\n', "\\n")
                              .replace('\t', "\\t")
                              .constData())
                << QByteArray(text);
    }

    void decoderAgreesWithBase64Text()
    {
        QFETCH(QByteArray, text);
        const std::optional<QByteArray> expected = Base64Text::decode(text);
        // Every piece size from 1 to the text's length is tried, so every split point is covered.
        // An empty text runs once with nothing fed.
        for (qsizetype piece = 1; piece <= qMax<qsizetype>(1, text.size()); ++piece) {
            Base64Stream::Decoder decoder;
            QByteArray decoded;
            bool ok = true;
            for (qsizetype at = 0; ok && at < text.size(); at += piece) {
                const QByteArray part = text.mid(at, piece);
                // The buffer has room for the most a part of this size can yield.
                QByteArray out(qsizetype(Base64Stream::Decoder::maxDecodedSize(part.size())), '\0');
                const qint64 n = decoder.feed(part.constData(), part.size(),
                                              reinterpret_cast<unsigned char *>(out.data()));
                // A negative count means the decoder rejected the text; no further parts are fed.
                ok = n >= 0;
                decoded += out.left(qsizetype(n));
            }
            unsigned char last[3];
            // finish gives back the bytes of a last group still held, at most three. It is skipped
            // once feeding has failed.
            const qint64 n = ok ? decoder.finish(last) : -1;
            ok = ok && n >= 0;
            if (ok)
                decoded.append(reinterpret_cast<const char *>(last), qsizetype(n));
            // Acceptance must match Base64Text, and when accepted, the bytes must match too.
            QCOMPARE(ok, expected.has_value());
            if (ok)
                QCOMPARE(decoded, *expected);
        }
    }

    // The cipher's failure rule: the output would be "Fail"; nothing is written.
    void failSentinel()
    {
        const QString work = folder(QStringLiteral("fail"));
        // These three clear bytes would encrypt to exactly "Fail", so encryption is refused with
        // FailSentinel.
        QVERIFY(writeFile(work + QStringLiteral("/three.bin"),
                          kyvtest::clearTextEncryptingToFail(secret)));
        QCOMPARE(encryptIntoFolder(work + QStringLiteral("/three.bin"), work, secret).result,
                 Result::FailSentinel);

        // Here the clear text itself is "Fail", so decrypting would output those four bytes. That
        // is refused too, and the existing fail.txt keeps "kept".
        QVERIFY(writeFile(work + QStringLiteral("/fail.kyvEnc"),
                          encryptedWhole("Fail", QStringLiteral("fail.txt"))));
        QVERIFY(writeFile(work + QStringLiteral("/fail.txt"), "kept"));
        QCOMPARE(decryptFile(work + QStringLiteral("/fail.kyvEnc"),
                             work + QStringLiteral("/fail.txt"), secret, IfTargetExists::Replace)
                     .result,
                 Result::FailSentinel);
        QCOMPARE(readFile(work + QStringLiteral("/fail.txt")), QByteArray("kept"));
        // No encrypted file for three.bin was written beside it.
        QCOMPARE(entries(work),
                 (QStringList{QStringLiteral("fail.kyvEnc"), QStringLiteral("fail.txt"),
                              QStringLiteral("three.bin")}));
    }

    // The stored name is outside input: it never leads the output out of the folder.
    void craftedStoredNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // Path parts are dropped down to the last name. Where no usable name is left (empty, "."
        // or "..", a trailing slash, a NUL or a control character), the output is named "crafted",
        // the source file's name without ".kyvEnc".
        QTest::newRow("parent folders")
            << QStringLiteral("../../notes.txt") << QStringLiteral("notes.txt");
        QTest::newRow("absolute path")
            << QStringLiteral("/etc/notes.txt") << QStringLiteral("notes.txt");
        QTest::newRow("inner folder")
            << QStringLiteral("sub/notes.txt") << QStringLiteral("notes.txt");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("crafted");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("crafted");
        QTest::newRow("ends in a slash") << QStringLiteral("../") << QStringLiteral("crafted");
        QTest::newRow("empty") << QString() << QStringLiteral("crafted");
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                             << QStringLiteral("crafted");
        QTest::newRow("line break") << QStringLiteral("a\nb.txt") << QStringLiteral("crafted");
        QTest::newRow("escape") << QStringLiteral("\x1B[31m.txt") << QStringLiteral("crafted");
        // A backslash is no path separator here, so it stays part of the name.
        QTest::newRow("backslash is a character")
            << QStringLiteral("a\\b") << QStringLiteral("a\\b");
    }

    void craftedStoredNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const QString work = folder(QStringLiteral("crafted"));
        // The output folder is two levels below work, so "../../" followed literally would land in
        // work itself. The checks of work and work/out show that nothing got out.
        const QString out = work + QStringLiteral("/out/inner");
        QVERIFY(QDir().mkpath(out));
        const QString source = work + QStringLiteral("/crafted.kyvEnc");
        QVERIFY(
            writeFile(source, TextCipherCore::encrypt("payload", secret).text + rawField(stored)));

        // The stored name is reported raw; only the written path is cleaned.
        QCOMPARE(readStoredName(source).storedName, stored);
        const Outcome outcome = decryptIntoFolder(source, out, secret);
        QCOMPARE(outcome.result, Result::Done);
        QCOMPARE(outcome.storedName, stored);
        QCOMPARE(outcome.writtenPath, out + QLatin1Char('/') + written);
        QCOMPARE(entries(out), QStringList{written});
        QCOMPARE(readFile(outcome.writtenPath), QByteArray("payload"));
        QCOMPARE(entries(work),
                 (QStringList{QStringLiteral("crafted.kyvEnc"), QStringLiteral("out")}));
        QCOMPARE(entries(work + QStringLiteral("/out")), QStringList{QStringLiteral("inner")});
    }

    // Names from outside: a leading ":" (Qt's resource prefix) and names at the 255-byte
    // limit, with and without a clash, written through an unnamed temporary file and
    // through a named one. Nothing is written but the output.
    void outsideStoredNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("namedTemporary");
        // Byte sizes are 80 * 3 + 5 = 245, 81 * 3 + 5 = 248, 82 * 3 + 6 = 252 and 83 * 3 + 6 =
        // 255.
        const QString n245 = han(80) + QStringLiteral("x.txt");
        const QString n248 = han(81) + QStringLiteral("x.txt");
        const QString n252 = han(82) + QStringLiteral("xx.txt");
        const QString n255 = han(83) + QStringLiteral("xx.txt");
        for (const bool named : {false, true}) {
            const char *way = named ? "named temporary" : "unnamed temporary";
            // A leading ':' stays part of a plain file name.
            QTest::addRow("%s: :x", way)
                << QStringLiteral(":x") << QStringList() << QStringLiteral(":x") << named;
            QTest::addRow("%s: ::", way)
                << QStringLiteral("::") << QStringList() << QStringLiteral("::") << named;
            QTest::addRow("%s: :notes.txt", way) << QStringLiteral(":notes.txt") << QStringList()
                                                 << QStringLiteral(":notes.txt") << named;
            QTest::addRow("%s: : with a clash", way)
                << QStringLiteral(":") << QStringList{QStringLiteral(":")}
                << QStringLiteral(": (2)") << named;
            QTest::addRow("%s: 245 bytes", way) << n245 << QStringList() << n245 << named;
            // When " (2)" does not fit in 255 bytes, whole characters are dropped from the end of
            // the base name. n252 plus 4 bytes would be 256, so one 'x' goes, leaving 255. n255
            // loses "xx" and one 密 and ends at 254 bytes.
            QTest::addRow("%s: 245 bytes, clash", way)
                << n245 << QStringList{n245} << han(80) + QStringLiteral("x (2).txt") << named;
            QTest::addRow("%s: 248 bytes, clash", way)
                << n248 << QStringList{n248} << han(81) + QStringLiteral("x (2).txt") << named;
            QTest::addRow("%s: 252 bytes", way) << han(84) << QStringList() << han(84) << named;
            QTest::addRow("%s: 252 bytes, clash", way)
                << han(84) << QStringList{han(84)} << han(83) + QStringLiteral(" (2)") << named;
            QTest::addRow("%s: 252 bytes with extension, clash", way)
                << n252 << QStringList{n252} << han(82) + QStringLiteral("x (2).txt") << named;
            QTest::addRow("%s: 255 bytes", way) << n255 << QStringList() << n255 << named;
            QTest::addRow("%s: 255 bytes, clash", way)
                << n255 << QStringList{n255} << han(82) + QStringLiteral(" (2).txt") << named;
            // emoji(64) would be 256 bytes, so 63 emoji (252 bytes) are kept. With " (2)" only 62
            // fit, again 252 bytes.
            QTest::addRow("%s: 396 bytes", way) << emoji(99) << QStringList() << emoji(63) << named;
            QTest::addRow("%s: 396 bytes, clash", way)
                << emoji(99) << QStringList{emoji(63)} << emoji(62) + QStringLiteral(" (2)")
                << named;
        }
    }

    void outsideStoredNames()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, existing);
        QFETCH(QString, written);
        QFETCH(bool, namedTemporary);
        // Held for the whole case, so every output goes through a named temporary when the row
        // asks for it.
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString source = path(QStringLiteral("outside.kyvEnc"));
        const QByteArray content = randomBytes(5000, 8);
        QVERIFY(
            writeFile(source, TextCipherCore::encrypt(content, secret).text + rawField(stored)));
        const QString out = folder(QStringLiteral("outside-out"));
        for (const QString &name : existing)
            QVERIFY(writeFile(out + QLatin1Char('/') + name, "taken"));

        // The working folder starts empty and must stay so, which shows that a ':' name was never
        // resolved against it.
        const InEmptyWorkingFolder working(folder(QStringLiteral("outside-cwd")));
        const Outcome outcome = decryptIntoFolder(source, out, secret);
        QCOMPARE(outcome.result, Result::Done);
        QCOMPARE(outcome.storedName, stored);
        QCOMPARE(outcome.writtenPath, out + QLatin1Char('/') + written);
        QCOMPARE(readFile(outcome.writtenPath), content);
        // entries() sorts, so the expected list is sorted as well.
        QStringList expected = existing + QStringList{written};
        expected.sort();
        QCOMPARE(entries(out), expected);
        for (const QString &name : existing)
            QCOMPARE(readFile(out + QLatin1Char('/') + name), QByteArray("taken"));
        QVERIFY(working.stillEmpty());
    }

    void outsideSourceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encrypted");
        QTest::addColumn<bool>("namedTemporary");
        for (const bool named : {false, true}) {
            const char *way = named ? "named temporary" : "unnamed temporary";
            QTest::addRow("%s: :notes.txt", way)
                << QStringLiteral(":notes.txt") << QStringLiteral(":notes.kyvEnc") << named;
            QTest::addRow("%s: ::", way)
                << QStringLiteral("::") << QStringLiteral("::.kyvEnc") << named;
            // 252 bytes plus 7 for ".kyvEnc" is 259, so two 密 go: 246 + 7 = 253. The 255-byte name
            // loses ".txt", then "xx" and one 密, and arrives at the same name.
            QTest::addRow("%s: 252 bytes", way)
                << han(84) << han(82) + QStringLiteral(".kyvEnc") << named;
            QTest::addRow("%s: 255 bytes", way) << han(83) + QStringLiteral("xx.txt")
                                                << han(82) + QStringLiteral(".kyvEnc") << named;
        }
    }

    // A source named from outside encrypts beside itself and decrypts back to its name.
    void outsideSourceNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, encrypted);
        QFETCH(bool, namedTemporary);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("outside-source"));
        const QByteArray content = randomBytes(3000, 6);
        QVERIFY(writeFile(work + QLatin1Char('/') + name, content));
        const QString back = folder(QStringLiteral("outside-back"));
        const InEmptyWorkingFolder working(folder(QStringLiteral("outside-cwd")));

        const Outcome there = encryptIntoFolder(work + QLatin1Char('/') + name, work, secret);
        QCOMPARE(there.result, Result::Done);
        QCOMPARE(there.writtenPath, work + QLatin1Char('/') + encrypted);
        // The name field keeps the full source name, so decryption restores it even though the
        // encrypted file's own name was shortened.
        QCOMPARE(readFile(there.writtenPath), encryptedWhole(content, name));
        const Outcome again = decryptIntoFolder(there.writtenPath, back, secret);
        QCOMPARE(again.result, Result::Done);
        QCOMPARE(again.writtenPath, back + QLatin1Char('/') + name);
        QCOMPARE(readFile(again.writtenPath), content);
        QStringList expected{name, encrypted};
        expected.sort();
        QCOMPARE(entries(work), expected);
        QCOMPARE(entries(back), QStringList{name});
        QVERIFY(working.stillEmpty());
    }

    void replacingALongName_data() { temporaryWays(); }

    // A chosen target of 255 bytes is replaced whole, keeping its permissions.
    void replacingALongName()
    {
        QFETCH(bool, namedTemporary);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("replace-long"));
        // The name takes the full 255 bytes, so no longer name can exist in this folder.
        const QString target = work + QLatin1Char('/') + han(83) + QStringLiteral("xx.txt");
        QVERIFY(writeFile(target, QByteArray(9000, 'o')));
        // The old file has mode 0600, which the replacement must keep.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(writeFile(work + QStringLiteral("/new.kyvEnc"),
                          encryptedWhole("new", QStringLiteral("new.txt"))));
        const Outcome outcome = decryptFile(work + QStringLiteral("/new.kyvEnc"), target, secret,
                                            IfTargetExists::Replace);
        QCOMPARE(outcome.result, Result::Done);
        QCOMPARE(readFile(target), QByteArray("new"));
        // Owner, group and others; the "user" bits repeat the owner's for the file's owner.
        QCOMPARE(QFile::permissions(target) & QFileDevice::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(entries(work),
                 (QStringList{QStringLiteral("new.kyvEnc"), han(83) + QStringLiteral("xx.txt")}));
    }

    void pipesAndDevices_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    }

    // Neither is a file to read: refused at once, with the system's reason, never waiting
    // for a pipe's writer or reading without end.
    void pipesAndDevices()
    {
        QFETCH(QString, source);
        const QString work = folder(QStringLiteral("pipes"));
        // A relative row name becomes a fresh named pipe in work; /dev/zero is used as it stands.
        if (!source.startsWith(QLatin1Char('/'))) {
            source = work + QLatin1Char('/') + source;
            QVERIFY(kyvtest::makePipe(source));
        }
        const QString out = folder(QStringLiteral("pipes-out"));
        // Opening a pipe that has no writer blocks, and /dev/zero never ends, so all four calls
        // run off this thread under the five-second limit.
        const std::optional<QList<Outcome>> outcomes = withinSeconds([source, out] {
            return QList<Outcome>{readStoredName(source), encryptIntoFolder(source, out, secret),
                                  decryptIntoFolder(source, out, secret),
                                  decryptFile(source, out + QStringLiteral("/x"), secret,
                                              IfTargetExists::Replace)};
        });
        QVERIFY2(outcomes.has_value(), "the codec waited on the source");
        for (const Outcome &outcome : *outcomes) {
            QCOMPARE(outcome.result, Result::CannotReadSource);
            QVERIFY(!outcome.reason.isEmpty());
        }
        // Nothing was made in the output folder, not even an empty file.
        QVERIFY(entries(out).isEmpty());
    }

    // The system's reason travels with the outcome, for the log.
    void failureReasonsAreKept()
    {
        const QString work = folder(QStringLiteral("reasons"));
        // The system's words in the local encoding, compared as they are.
        const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
        QCOMPARE(encryptIntoFolder(work + QStringLiteral("/missing"), work, secret).reason,
                 missing);
        QCOMPARE(decryptIntoFolder(work + QStringLiteral("/missing"), work, secret).reason,
                 missing);
        QVERIFY(writeFile(work + QStringLiteral("/plain"), "a file, not a folder"));
        // The target's parent is a plain file, so the system answers ENOTDIR.
        const Outcome below = encryptFile(work + QStringLiteral("/plain"),
                                          work + QStringLiteral("/plain/x.kyvEnc"), secret,
                                          IfTargetExists::Replace);
        QCOMPARE(below.result, Result::CannotWriteTarget);
        QCOMPARE(below.reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    }

    // A write that fails partway (a full disk, a file size limit) keeps the system's
    // reason for the log, and leaves the source and an existing target as they were and
    // nothing else behind, not even a hidden temporary file.
    void failedWriteKeepsTheReason_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<kyvtest::WriteFault>("fault");
        QTest::addColumn<qint64>("room"); // below 0: counted back from the output's end
        QTest::addColumn<bool>("namedTemporary");
        QTest::addColumn<bool>("intoFolder");
        struct Place
        {
            const char *name;
            qint64 encryptedRoom;
            std::optional<qint64> decryptedRoom; // none: a decrypted file has no such place
        };
        // Every chunk but the last writes 4 cipher characters for 3 clear bytes.
        const qint64 cipherChunkSize = clearChunkSize / 3 * 4;
        // Rooms for encryption count cipher output bytes, and rooms for decryption count clear
        // bytes. "in the name field" lies half a field back from the end of the encrypted output,
        // and a decrypted file has no such field.
        const Place places[] = {
            {"at once", 0, 0},
            {"inside the first chunk", 1000, 1000},
            {"at a chunk boundary", cipherChunkSize, clearChunkSize},
            {"in the second chunk", clearChunkSize + 1000, clearChunkSize + 1000},
            {"in the name field", -nameFieldLength / 2, std::nullopt},
            {"at the last byte", -1, -1},
        };
        // 2 faults × 2 temporary ways × (2 × 6 encryption rows + 2 × 5 decryption rows) gives 88
        // rows.
        kyvtest::forEachWriteFault([&places](kyvtest::WriteFault fault, const char *faultName) {
            for (const bool named : {false, true}) {
                for (const bool encrypting : {true, false}) {
                    for (const bool intoFolder : {false, true}) {
                        const QByteArray row = QByteArray(encrypting ? "encryption" : "decryption")
                                               + (intoFolder ? " into a folder, " : ", ")
                                               + (named ? "named" : "unnamed") + " temporary, "
                                               + faultName;
                        for (const Place &place : places) {
                            if (!encrypting && !place.decryptedRoom)
                                continue;
                            QTest::addRow("%s: %s", row.constData(), place.name)
                                << encrypting << fault
                                << (encrypting ? place.encryptedRoom : *place.decryptedRoom)
                                << named << intoFolder;
                        }
                    }
                }
            }
        });
    }

    void failedWriteKeepsTheReason()
    {
        QFETCH(bool, encrypting);
        QFETCH(kyvtest::WriteFault, fault);
        QFETCH(qint64, room);
        QFETCH(bool, namedTemporary);
        QFETCH(bool, intoFolder);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("full"));
        const QString out = folder(QStringLiteral("full-out"));
        // Made once: the table has many rows.
        static const QByteArray content = randomBytes(3 * clearChunkSize + 5, 11);
        // When decrypting into a folder, the stored name "source" names the output inside out.
        static const QByteArray encrypted = encryptedWhole(content, QStringLiteral("source"));
        const QByteArray sourceBytes = encrypting ? content : encrypted;
        const QString source = work + QStringLiteral("/source");
        const QString target = work + QStringLiteral("/target");
        QVERIFY(writeFile(source, sourceBytes));
        QVERIFY(writeFile(target, "existing"));
        // A negative room is counted back from the output's size; for example, -1 lets every byte
        // but the last through.
        if (room < 0)
            room += encrypting ? encrypted.size() : content.size();
        Outcome outcome;
        QString reason;
        {
            // The fault is lifted before the checks, so the test's own writes, its log output and
            // later rows are not hit.
            const kyvtest::FailingWrites failing(fault, room);
            QVERIFY(failing.active());
            reason = failing.reason();
            // Rows into a folder write into out, the others onto target with Replace.
            outcome = convert(encrypting, source, intoFolder ? out : target, intoFolder);
        }
        QCOMPARE(outcome.result, Result::CannotWriteTarget);
        // The fault's own words must come back: ENOSPC for the full disk, EFBIG for the size
        // limit.
        QCOMPARE(outcome.reason, reason);
        QCOMPARE(readFile(source), sourceBytes);
        QCOMPARE(readFile(target), QByteArray("existing"));
        // No partial output and no hidden temporary file remains in either folder.
        QCOMPARE(entries(work), (QStringList{QStringLiteral("source"), QStringLiteral("target")}));
        QCOMPARE(entries(out), QStringList());
    }

    // Batch and document mode never replace a file: the next free name is taken.
    void noOverwriteIntoAFolder()
    {
        const QString work = folder(QStringLiteral("batch"));
        const QString desk = folder(QStringLiteral("desk"));
        QVERIFY(writeFile(work + QStringLiteral("/report.txt"), "text report"));
        QVERIFY(writeFile(work + QStringLiteral("/report.doc"), "doc report"));
        QVERIFY(writeFile(work + QStringLiteral("/report.pdf"), "pdf report"));

        // The three sources share the base name "report", so the second and third outputs take "
        // (2)" and " (3)".
        QStringList written;
        for (const QString &name : {QStringLiteral("report.txt"), QStringLiteral("report.doc"),
                                    QStringLiteral("report.pdf")}) {
            const Outcome outcome = encryptIntoFolder(work + QLatin1Char('/') + name, desk, secret);
            QCOMPARE(outcome.result, Result::Done);
            written.append(QFileInfo(outcome.writtenPath).fileName());
        }
        QCOMPARE(written,
                 (QStringList{QStringLiteral("report.kyvEnc"), QStringLiteral("report (2).kyvEnc"),
                              QStringLiteral("report (3).kyvEnc")}));

        // Decrypting the second next to an existing report.doc keeps that file.
        QVERIFY(writeFile(desk + QStringLiteral("/report.doc"), "already here"));
        // report (2).kyvEnc stores the name report.doc, which is taken, so the output becomes
        // report (2).doc.
        const Outcome back = decryptIntoFolder(desk + QStringLiteral("/report (2).kyvEnc"), desk,
                                               secret);
        QCOMPARE(back.result, Result::Done);
        QCOMPARE(back.writtenPath, desk + QStringLiteral("/report (2).doc"));
        QCOMPARE(readFile(back.writtenPath), QByteArray("doc report"));
        QCOMPARE(readFile(desk + QStringLiteral("/report.doc")), QByteArray("already here"));
    }

    // A file that takes the picked name while the output is being written (another copy
    // of the program, another program) stays; the output takes the next free name, and
    // both are whole. So it is where the file system holds no hard links (FAT, exFAT).
    void nameTakenWhileWriting_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<bool>("namedTemporary");
        QTest::addColumn<bool>("hardLinks");
        for (const bool encrypting : {true, false}) {
            const char *direction = encrypting ? "encryption" : "decryption";
            QTest::addRow("%s, unnamed temporary", direction) << encrypting << false << true;
            QTest::addRow("%s, named temporary", direction) << encrypting << true << true;
            // Hard links are switched off only together with named temporaries.
            QTest::addRow("%s, no hard links", direction) << encrypting << true << false;
        }
    }

    void nameTakenWhileWriting()
    {
        QFETCH(bool, encrypting);
        QFETCH(bool, namedTemporary);
        QFETCH(bool, hardLinks);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        std::optional<OutputFile::WithoutHardLinks> withoutLinks;
        if (!hardLinks)
            withoutLinks.emplace();
        const QString work = folder(QStringLiteral("race"));
        const QString desk = folder(QStringLiteral("race-desk"));
        // Two chunks give two progress calls. The intruder creates the file at the first call,
        // before the output is named, and leaves it alone after that.
        const QByteArray content = randomBytes(2 * clearChunkSize, 3);
        const QByteArray encrypted = encryptedWhole(content, QStringLiteral("big.bin"));
        const QString source =
            work + (encrypting ? QStringLiteral("/big.bin") : QStringLiteral("/big.kyvEnc"));
        QVERIFY(writeFile(source, encrypting ? content : encrypted));
        const QString name = encrypting ? QStringLiteral("big.kyvEnc") : QStringLiteral("big.bin");
        const QString taken = desk + QLatin1Char('/') + name;
        const Progress intruder = [&taken](qint64, qint64) {
            if (!QFile::exists(taken))
                writeFile(taken, "someone else's");
            return true;
        };
        const Outcome outcome = encrypting ? encryptIntoFolder(source, desk, secret, intruder)
                                           : decryptIntoFolder(source, desk, secret, intruder);
        QCOMPARE(outcome.result, Result::Done);
        const QString second = encrypting ? QStringLiteral("big (2).kyvEnc")
                                          : QStringLiteral("big (2).bin");
        QCOMPARE(outcome.writtenPath, desk + QLatin1Char('/') + second);
        QCOMPARE(readFile(taken), QByteArray("someone else's"));
        QCOMPARE(readFile(outcome.writtenPath), encrypting ? encrypted : content);
        // entries() sorts ' ' before '.', so the "big (2)" name comes first.
        QCOMPARE(entries(desk), (QStringList{second, name}));
    }

    // The naming step can fail too: then nothing is written and no path is told.
    void namingFails_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<bool>("namedTemporary");
        QTest::addColumn<bool>("intoFolder");
        for (const bool encrypting : {true, false}) {
            for (const bool named : {false, true}) {
                const char *direction = encrypting ? "encryption" : "decryption";
                const char *way = named ? "named" : "unnamed";
                QTest::addRow("%s, %s temporary, a folder takes the target's name", direction, way)
                    << encrypting << named << false;
                QTest::addRow("%s, %s temporary, the folder moves away", direction, way)
                    << encrypting << named << true;
            }
        }
    }

    void namingFails()
    {
        QFETCH(bool, encrypting);
        QFETCH(bool, namedTemporary);
        QFETCH(bool, intoFolder);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("naming"));
        const QString desk = folder(QStringLiteral("naming-desk"));
        const QString moved = desk + QStringLiteral("-moved");
        // This folder is left over from the previous row; the rename below needs the name free.
        QDir(moved).removeRecursively();
        const QByteArray content = randomBytes(2 * clearChunkSize, 6);
        const QString source = work + QStringLiteral("/source");
        QVERIFY(writeFile(source,
                          encrypting ? content : encryptedWhole(content, QStringLiteral("out"))));
        const QString target = work + QStringLiteral("/out");
        // Runs at each progress call while the output is written: either a folder appears at the
        // target path, or the output folder is renamed away. Later calls change nothing more.
        const Progress meanwhile = [&](qint64, qint64) {
            if (intoFolder)
                QDir().rename(desk, moved);
            else
                QDir().mkpath(target);
            return true;
        };
        const Outcome outcome =
            intoFolder
                ? (encrypting ? encryptIntoFolder(source, desk, secret, meanwhile)
                              : decryptIntoFolder(source, desk, secret, meanwhile))
                : (encrypting
                       ? encryptFile(source, target, secret, IfTargetExists::Replace, meanwhile)
                       : decryptFile(source, target, secret, IfTargetExists::Replace, meanwhile));
        QCOMPARE(outcome.result, Result::CannotWriteTarget);
        QVERIFY(!outcome.reason.isEmpty());
        // No path is reported when naming has failed.
        QVERIFY(outcome.writtenPath.isEmpty());
        if (intoFolder) {
            QVERIFY(!QFileInfo::exists(desk));
            // A hidden output may stay in the moved folder, for a later run to sweep away.
            for (const QString &name : entries(moved))
                QVERIFY2(HiddenOutputs::writerOf(name) > 0, qPrintable(name));
        } else {
            QCOMPARE(entries(work), (QStringList{QStringLiteral("out"), QStringLiteral("source")}));
            // The output must not have ended up inside the folder that took the target's name.
            QVERIFY(entries(target).isEmpty());
        }
    }

    // A slow disk holds the final flush for as long as it needs: the event loop turns
    // meanwhile, and the output is whole after. Cancelled meanwhile, the output is
    // discarded when the flush returns, never named, and a file of the target's name
    // stays as it was.
    void eventLoopTurnsWhileTheFlushIsHeld_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("encryption") << true << false << false;
        QTest::newRow("decryption") << false << false << false;
        QTest::newRow("encryption cancelled") << true << true << false;
        QTest::newRow("decryption cancelled") << false << true << false;
        QTest::newRow("decryption cancelled, named temporary") << false << true << true;
    }

    void eventLoopTurnsWhileTheFlushIsHeld()
    {
        QFETCH(bool, encrypting);
        QFETCH(bool, cancelled);
        QFETCH(bool, namedTemporary);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("slow"));
        // One chunk and 7 bytes, so two chunks are written before the final flush.
        const QByteArray content = randomBytes(clearChunkSize + 7, 8);
        const QByteArray encrypted = encryptedWhole(content, QStringLiteral("source"));
        const QString source = work + QStringLiteral("/source");
        const QString target = work + QStringLiteral("/target");
        QVERIFY(writeFile(source, encrypting ? content : encrypted));
        QVERIFY(writeFile(target, "existing"));
        // Every fdatasync in the process now waits until release(), or for ten seconds.
        kyvtest::HeldFlush held;
        bool releasedWhileHeld = false;
        // The codec calls this while the flush is held. It turns the event loop so that the timer
        // below can fire. In cancelled rows it asks to cancel once the flush has been released
        // during the hold.
        const FlushTurn turn = [&] {
            QCoreApplication::processEvents();
            return !(cancelled && releasedWhileHeld);
        };
        QTimer releaser;
        QObject::connect(&releaser, &QTimer::timeout, &releaser, [&] {
            if (!held.holding())
                return;
            releasedWhileHeld = true;
            held.release();
        });
        // An interval of 0 fires on every pass of the loop, but the timer releases only once a
        // flush is actually waiting. releasedWhileHeld therefore proves the loop turned during the
        // hold.
        releaser.start(0);
        const Outcome outcome = convert(encrypting, source, target, false, turn);
        // A flush that went on by itself after ten seconds means the loop did not turn.
        QVERIFY2(held.heldUntilReleased(), "the event loop did not turn while the flush was held");
        QVERIFY(releasedWhileHeld);
        QCOMPARE(outcome.result, cancelled ? Result::Cancelled : Result::Done);
        QCOMPARE(outcome.reason, QString());
        // A cancelled row keeps the old target; the others get the complete output.
        QCOMPARE(readFile(target), cancelled    ? QByteArray("existing")
                                   : encrypting ? encrypted
                                                : content);
        QCOMPARE(entries(work), (QStringList{QStringLiteral("source"), QStringLiteral("target")}));
    }

    void cancelLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("encryption") << true << false;
        QTest::newRow("decryption") << false << false;
        QTest::newRow("encryption, named temporary") << true << true;
        QTest::newRow("decryption, named temporary") << false << true;
    }

    void cancelLeavesTheTargetAsItWas()
    {
        QFETCH(bool, encrypting);
        QFETCH(bool, namedTemporary);
        const OutputFile::NamedTemporaryOnly namedOnly(namedTemporary);
        const QString work = folder(QStringLiteral("cancel"));
        const QString source = work + QStringLiteral("/source");
        // Three chunks, so cancelling at the second progress call leaves a chunk unwritten.
        const QByteArray content = randomBytes(3 * clearChunkSize, 4);
        QVERIFY(
            writeFile(source, encrypting ? content : encryptedWhole(content, QStringLiteral("x"))));
        const QString target = work + QStringLiteral("/target");
        QVERIFY(writeFile(target, "existing"));
        int calls = 0;
        // Returns true on the first call and false on the second.
        const Progress cancelSecond = [&calls](qint64, qint64) { return ++calls < 2; };
        const Outcome outcome =
            encrypting ? encryptFile(source, target, secret, IfTargetExists::Replace, cancelSecond)
                       : decryptFile(source, target, secret, IfTargetExists::Replace, cancelSecond);
        QCOMPARE(outcome.result, Result::Cancelled);
        // Exactly two calls: no progress call comes after the cancel.
        QCOMPARE(calls, 2);
        QCOMPARE(readFile(target), QByteArray("existing"));
        QCOMPARE(entries(work), (QStringList{QStringLiteral("source"), QStringLiteral("target")}));
    }

    // Test runs may be root, for whom permission bits stop nothing: a target below a
    // plain file cannot be written by anyone. A folder in the target's place is not
    // replaced either.
    void targetThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<bool>("intoFolder");
        QTest::addColumn<QString>("target");
        QTest::newRow("encryption below a plain file")
            << true << false << QStringLiteral("plain/data.kyvEnc");
        // These rows give a plain file where the output folder should be.
        QTest::newRow("encryption into a plain file") << true << true << QStringLiteral("plain");
        QTest::newRow("encryption onto a folder") << true << false << QStringLiteral("folder.txt");
        QTest::newRow("decryption below a plain file")
            << false << false << QStringLiteral("plain/data.txt");
        QTest::newRow("decryption into a plain file") << false << true << QStringLiteral("plain");
        QTest::newRow("decryption onto a folder") << false << false << QStringLiteral("folder.txt");
    }

    void targetThatCannotBeWritten()
    {
        QFETCH(bool, encrypting);
        QFETCH(bool, intoFolder);
        QFETCH(QString, target);
        const QString work = folder(QStringLiteral("unwritable"));
        QVERIFY(writeFile(work + QStringLiteral("/data.txt"), "data"));
        QVERIFY(writeFile(work + QStringLiteral("/data.kyvEnc"),
                          encryptedWhole("data", QStringLiteral("data.txt"))));
        QVERIFY(writeFile(work + QStringLiteral("/plain"), "a file, not a folder"));
        // A non-empty folder sits at the target name folder.txt and must keep its content.
        QVERIFY(QDir().mkpath(work + QStringLiteral("/folder.txt/inside")));
        const QString source =
            work + (encrypting ? QStringLiteral("/data.txt") : QStringLiteral("/data.kyvEnc"));
        const QString targetPath = work + QLatin1Char('/') + target;
        const Outcome outcome = convert(encrypting, source, targetPath, intoFolder);
        QCOMPARE(outcome.result, Result::CannotWriteTarget);
        QCOMPARE(entries(work),
                 (QStringList{QStringLiteral("data.kyvEnc"), QStringLiteral("data.txt"),
                              QStringLiteral("folder.txt"), QStringLiteral("plain")}));
        QCOMPARE(readFile(work + QStringLiteral("/plain")), QByteArray("a file, not a folder"));
        QCOMPARE(entries(work + QStringLiteral("/folder.txt")),
                 QStringList{QStringLiteral("inside")});
    }

    void sourceThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("missing") << QStringLiteral("missing.bin");
        // A folder cannot be read as a source, so it gets the same outcome as a missing file.
        QTest::newRow("folder") << QStringLiteral("a folder");
    }

    void sourceThatCannotBeRead()
    {
        QFETCH(QString, source);
        const QString work = folder(QStringLiteral("unreadable"));
        QVERIFY(QDir().mkpath(work + QStringLiteral("/a folder")));
        const QString sourcePath = work + QLatin1Char('/') + source;
        const QString out = folder(QStringLiteral("unreadable-out"));
        QCOMPARE(encryptIntoFolder(sourcePath, out, secret).result, Result::CannotReadSource);
        QCOMPARE(decryptIntoFolder(sourcePath, out, secret).result, Result::CannotReadSource);
        QCOMPARE(readStoredName(sourcePath).result, Result::CannotReadSource);
        QVERIFY(entries(out).isEmpty());
    }
};

KYV_CORE_TEST_MAIN(TestCodec)
#include "tst_codec.moc"

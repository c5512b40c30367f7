/*
 * Tests OutputNames, which picks names and paths for encrypted and decrypted outputs. It covers
 * the encrypted name of a source, a safe name from the name stored in an encrypted file, the first
 * free numbered path in a folder, names cut to a byte limit, and joining and splitting paths.
 * Several rows check that no result takes the shape of a hidden output's name from HiddenOutputs.
 * firstFreePath, suggestedPaths and danglingLinkTakesItsName create files in a temporary folder,
 * so what already exists there decides the result.
 */
#include "CoreTestMain.h"

#include "shell/platform/HiddenOutputs.h"
#include "workspace/OutputNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestOutputNames : public QObject
{
    Q_OBJECT

private slots:
    void encryptedName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("output");
        QTest::newRow("extension")
            << QStringLiteral("report.txt") << QStringLiteral("report.kyvEnc");
        // Everything from the first dot on is replaced, so archive.tar.gz loses both parts.
        QTest::newRow("two extensions")
            << QStringLiteral("archive.tar.gz") << QStringLiteral("archive.kyvEnc");
        QTest::newRow("no extension")
            << QStringLiteral("README") << QStringLiteral("README.kyvEnc");
        // A name that starts with a dot has an empty stem here, which leaves only .kyvEnc.
        QTest::newRow("leading dot") << QStringLiteral(".bashrc") << QStringLiteral(".kyvEnc");
        QTest::newRow("star") << QStringLiteral("a*b.txt") << QStringLiteral("a*b.kyvEnc");
        // A character outside the basic plane passes through whole.
        QTest::newRow("emoji") << QStringLiteral("\U0001F600.png")
                               << QStringLiteral("\U0001F600.kyvEnc");
    }

    void encryptedName()
    {
        QFETCH(QString, source);
        QFETCH(QString, output);
        QCOMPARE(OutputNames::encryptedName(source), output);
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("encryptedFile");
        QTest::addColumn<QString>("safe");
        const QString file = QStringLiteral("/home/u/Desktop/secret.kyvEnc");
        QTest::newRow("plain") << QStringLiteral("notes.txt") << file
                               << QStringLiteral("notes.txt");
        // Only the last part of the stored name is used, so parent steps and absolute folders
        // cannot send the output elsewhere.
        QTest::newRow("parents") << QStringLiteral("../../notes.txt") << file
                                 << QStringLiteral("notes.txt");
        QTest::newRow("absolute") << QStringLiteral("/etc/notes.txt") << file
                                  << QStringLiteral("notes.txt");
        // An empty name, '.', or a last part of '..' falls back to a name from the encrypted file:
        // secret from secret.kyvEnc.
        QTest::newRow("empty") << QString() << file << QStringLiteral("secret");
        QTest::newRow("dot") << QStringLiteral(".") << file << QStringLiteral("secret");
        QTest::newRow("dot dot after folder")
            << QStringLiteral("a/..") << file << QStringLiteral("secret");
        // Any control character also forces the fallback: tab, DEL, or a C1 code such as U+0085.
        QTest::newRow("tab") << QStringLiteral("a\tb") << file << QStringLiteral("secret");
        QTest::newRow("delete") << QStringLiteral("a\x7F") << file << QStringLiteral("secret");
        QTest::newRow("C1 control")
            << QStringLiteral("a\u0085b") << file << QStringLiteral("secret");
        // A leading dot on its own is allowed, and three dots count as an ordinary name.
        QTest::newRow("hidden name stays")
            << QStringLiteral(".profile") << file << QStringLiteral(".profile");
        QTest::newRow("three dots is a name")
            << QStringLiteral("...") << file << QStringLiteral("...");
        // The next output into the folder would remove a file of a hidden output's name
        // as one that a killed writer left.
        QTest::newRow("a hidden output's name")
            << QStringLiteral(".kyv00n5czze") << file << QStringLiteral("secret");
        QTest::newRow("a hidden output's name after a folder")
            << QStringLiteral("a/.kyv00n5czze") << file << QStringLiteral("secret");
        // A name made by HiddenOutputs::newName is refused as well, not just the fixed example
        // above.
        QTest::newRow("a running writer's hidden output name")
            << HiddenOutputs::newName() << file << QStringLiteral("secret");
        // With its last letter changed, the name no longer has that shape and is kept.
        QTest::newRow("a check letter off a hidden output's name")
            << QStringLiteral(".kyv00n5czzf") << file << QStringLiteral(".kyv00n5czzf");
        // The fallback must not take that shape either: from .kyv00n5czze.kyvEnc the expected name
        // is kyv00n5czze.kyvEnc.
        QTest::newRow("fallback shaped like a hidden output's name")
            << QString() << QStringLiteral("/d/.kyv00n5czze.kyvEnc")
            << QStringLiteral("kyv00n5czze.kyvEnc");
        // The fallback drops only the last extension, so my.notes.kyvEnc gives my.notes. A lone
        // .kyvEnc gives kyvEnc rather than an empty name.
        QTest::newRow("fallback keeps inner dots")
            << QString() << QStringLiteral("/d/my.notes.kyvEnc") << QStringLiteral("my.notes");
        QTest::newRow("fallback of an extension only")
            << QString() << QStringLiteral("/d/.kyvEnc") << QStringLiteral("kyvEnc");
        QTest::newRow("fallback without extension")
            << QString() << QStringLiteral("/d/letter") << QStringLiteral("letter");
    }

    void safeFileName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, encryptedFile);
        QFETCH(QString, safe);
        QCOMPARE(OutputNames::safeFileName(stored, encryptedFile), safe);
    }

    void firstFreePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("free");
        QTest::newRow("free") << QStringLiteral("a.txt") << QStringList{}
                              << QStringLiteral("a.txt");
        // A taken name gets ' (n)' before its extension, with n starting at 2.
        QTest::newRow("taken") << QStringLiteral("a.txt") << QStringList{QStringLiteral("a.txt")}
                               << QStringLiteral("a (2).txt");
        QTest::newRow("two taken")
            << QStringLiteral("a.txt")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("a (2).txt")}
            << QStringLiteral("a (3).txt");
        // The lowest free number wins, so (2) is chosen even though (3) is already taken.
        QTest::newRow("gap is used")
            << QStringLiteral("a.txt")
            << QStringList{QStringLiteral("a.txt"), QStringLiteral("a (3).txt")}
            << QStringLiteral("a (2).txt");
        // The number goes before the first dot after the start: x.tar.gz gives x (2).tar.gz and
        // .notes.txt gives .notes (2).txt. A name like .kyvEnc has no such dot, so it gets the
        // number at its end.
        QTest::newRow("two extensions")
            << QStringLiteral("x.tar.gz") << QStringList{QStringLiteral("x.tar.gz")}
            << QStringLiteral("x (2).tar.gz");
        QTest::newRow("no extension")
            << QStringLiteral("README") << QStringList{QStringLiteral("README")}
            << QStringLiteral("README (2)");
        QTest::newRow("hidden") << QStringLiteral(".kyvEnc")
                                << QStringList{QStringLiteral(".kyvEnc")}
                                << QStringLiteral(".kyvEnc (2)");
        QTest::newRow("hidden with extension")
            << QStringLiteral(".notes.txt") << QStringList{QStringLiteral(".notes.txt")}
            << QStringLiteral(".notes (2).txt");
        // Only an exact name counts as taken in this test, so A.txt leaves a.txt free.
        QTest::newRow("case counts")
            << QStringLiteral("a.txt") << QStringList{QStringLiteral("A.txt")}
            << QStringLiteral("a.txt");
        // A leading ":" is Qt's resource prefix, not part of a path here.
        QTest::newRow("colon name")
            << QStringLiteral(":x") << QStringList{} << QStringLiteral(":x");
        QTest::newRow("colon taken")
            << QStringLiteral(":") << QStringList{QStringLiteral(":")} << QStringLiteral(": (2)");
        // Names at the 255-byte limit: the number takes the place of whole characters.
        const QString han84(84, QChar(0x5BC6));
        QTest::newRow("252 bytes") << han84 << QStringList{} << han84;
        QTest::newRow("252 bytes taken")
            << han84 << QStringList{han84} << han84.left(83) + QStringLiteral(" (2)");
        // A free name over the limit is still cut, from 300 x to 255.
        QTest::newRow("over the limit")
            << QString(300, QLatin1Char('x')) << QStringList{} << QString(255, QLatin1Char('x'));
    }

    void firstFreePath()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(QString, free);
        // Each listed name is created as an empty file, so firstFreePath finds it taken.
        QTemporaryDir dir;
        for (const QString &taken : existing) {
            QFile file(dir.path() + QLatin1Char('/') + taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(OutputNames::firstFreePath(dir.path(), name),
                 dir.path() + QLatin1Char('/') + free);
    }

    void numberedNameFitsTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("fitted");
        // An n of 1 adds no number, and the limit counts UTF-8 bytes.
        QTest::newRow("fits") << QStringLiteral("a.txt") << 1 << 255 << QStringLiteral("a.txt");
        QTest::newRow("numbered") << QStringLiteral("a.tar.gz") << 3 << 255
                                  << QStringLiteral("a (3).tar.gz");
        // At 10 bytes the 4-byte .txt stays and the stem is cut to 6. With n 2 at 12 bytes, ' (2)'
        // takes 4 more, leaving abcd.
        QTest::newRow("stem cut") << QStringLiteral("abcdefgh.txt") << 1 << 10
                                  << QStringLiteral("abcdef.txt");
        QTest::newRow("stem cut for the number")
            << QStringLiteral("abcdefgh.txt") << 2 << 12 << QStringLiteral("abcd (2).txt");
        // Three 3-byte characters plus .txt make 13 bytes, so one character goes. A 4-byte emoji
        // is never split, so two of them over 11 bytes leave one.
        QTest::newRow("three-byte characters")
            << QStringLiteral("密密密.txt") << 1 << 12 << QStringLiteral("密密.txt");
        QTest::newRow("emoji stays whole") << QStringLiteral("\U0001F600\U0001F600.txt") << 1 << 11
                                           << QStringLiteral("\U0001F600.txt");
        QTest::newRow("no extension")
            << QStringLiteral("abcdefghij") << 2 << 9 << QStringLiteral("abcde (2)");
        // When the extension cannot fit on its own, the whole name is cut from its end:
        // a.bcdefghijk becomes a.bcdefg at 8 bytes.
        QTest::newRow("extension too long")
            << QStringLiteral("a.bcdefghijk") << 1 << 8 << QStringLiteral("a.bcdefg");
        // A name that starts with a dot is all stem, so it is simply cut.
        QTest::newRow("hidden") << QStringLiteral(".abcdefgh") << 1 << 5 << QStringLiteral(".abcd");
        // The next output into the folder would remove a file of a hidden output's name as
        // one that a killed writer left: a cut never ends on one.
        const QString shaped = QStringLiteral(".kyv00n5czze€x");
        // At 12 bytes the cut would end exactly on the shape, so one more character goes. At 14
        // the € does not fit, which gives the same 11 bytes. At 15 the € fits and the name runs
        // past the shape.
        QTest::newRow("cut to a hidden output's name at 12 bytes")
            << shaped << 1 << 12 << QStringLiteral(".kyv00n5czz");
        QTest::newRow("cut to a hidden output's name at 14 bytes")
            << shaped << 1 << 14 << QStringLiteral(".kyv00n5czz");
        QTest::newRow("cut past the shape at 15 bytes")
            << shaped << 1 << 15 << QStringLiteral(".kyv00n5czze€");
        QTest::newRow("cut to a hidden output's name, extension too long")
            << QStringLiteral(".kyv00n5czze.abcdefghijkl") << 1 << 12
            << QStringLiteral(".kyv00n5czz");
        // ' (2)' takes 4 of the 12 bytes, so the stem is cut to 8 and no longer ends on the shape.
        QTest::newRow("numbered, cut near a hidden output's name")
            << shaped << 2 << 12 << QStringLiteral(".kyv00n5 (2)");
    }

    // The final name, number included, fits the limit in bytes: whole characters go
    // from the end of the stem, and the extension stays.
    void numberedNameFitsTheLimit()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(int, limit);
        QFETCH(QString, fitted);
        QCOMPARE(OutputNames::numberedName(name, n, limit), fitted);
    }

    void pathIn_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // A colon-led name joined to a folder stays a plain file name in that folder.
        QTest::newRow("colon name") << QStringLiteral("/d") << QStringLiteral(":notes.txt")
                                    << QStringLiteral("/d/:notes.txt");
        QTest::newRow("trailing slash")
            << QStringLiteral("/d/") << QStringLiteral("::") << QStringLiteral("/d/::");
        // A trailing slash or the root folder does not produce a doubled slash.
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral(":x")
                              << QStringLiteral("/:x");
        // A relative folder is made absolute against the current working directory.
        QTest::newRow("relative folder") << QStringLiteral("sub") << QStringLiteral(":x")
                                         << QDir::currentPath() + QStringLiteral("/sub/:x");
    }

    void pathIn()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(OutputNames::pathIn(folder, name), path);
        // nameOf and folderOf must undo pathIn exactly, so that splitting a path and joining it
        // again round-trips.
        QCOMPARE(OutputNames::nameOf(path), name);
        QCOMPARE(OutputNames::pathIn(OutputNames::folderOf(path), OutputNames::nameOf(path)), path);
    }

    void suggestedPaths_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("suggestedName");
        // 300 characters is well over the 255 bytes these names are cut to.
        const QString longStem(300, QLatin1Char('x'));
        QTest::newRow("encrypting") << QStringLiteral("report.tar.gz") << true << QString()
                                    << QStringLiteral("report.kyvEnc");
        // Unlike firstFreePath, the suggestion is not numbered when its name already exists.
        QTest::newRow("encrypting, a name already taken is still proposed")
            << QStringLiteral("taken.txt") << true << QString() << QStringLiteral("taken.kyvEnc");
        // .kyvEnc takes 7 bytes, so the stem is cut to 248 x for 255 in all.
        QTest::newRow("encrypting, cut to the folder's limit")
            << longStem + QStringLiteral(".txt") << true << QString()
            << QString(248, QLatin1Char('x')) + QStringLiteral(".kyvEnc");
        QTest::newRow("encrypting, a colon name")
            << QStringLiteral(":x.txt") << true << QString() << QStringLiteral(":x.kyvEnc");
        QTest::newRow("decrypting") << QStringLiteral("secret.kyvEnc") << false
                                    << QStringLiteral("notes.txt") << QStringLiteral("notes.txt");
        // Decrypting suggests the safe stored name, with the same rules and fallback to the
        // source's stem as safeFileName.
        QTest::newRow("decrypting, only the stored name's last part")
            << QStringLiteral("secret.kyvEnc") << false << QStringLiteral("../../notes.txt")
            << QStringLiteral("notes.txt");
        QTest::newRow("decrypting, no stored name")
            << QStringLiteral("secret.kyvEnc") << false << QString() << QStringLiteral("secret");
        QTest::newRow("decrypting, a hidden output's name")
            << QStringLiteral("secret.kyvEnc") << false << QStringLiteral(".kyv00n5czze")
            << QStringLiteral("secret");
        // .txt takes 4 bytes, leaving 251 x.
        QTest::newRow("decrypting, cut to the folder's limit")
            << QStringLiteral("secret.kyvEnc") << false << longStem + QStringLiteral(".txt")
            << QString(251, QLatin1Char('x')) + QStringLiteral(".txt");
    }

    // Beside the source, in a folder of its own.
    void suggestedPaths()
    {
        QFETCH(QString, sourceName);
        QFETCH(bool, encrypting);
        QFETCH(QString, storedName);
        QFETCH(QString, suggestedName);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // taken.kyvEnc is created for every row, so the taken.txt row meets an existing output
        // name.
        QFile taken(dir.filePath(QStringLiteral("taken.kyvEnc")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        // Building the source with pathIn keeps a colon-led name from being read as a resource
        // path.
        const QString source = OutputNames::pathIn(dir.path(), sourceName);
        const QString suggested = encrypting
                                      ? OutputNames::suggestedEncryptedPath(source)
                                      : OutputNames::suggestedDecryptedPath(source, storedName);
        QCOMPARE(suggested, OutputNames::pathIn(dir.path(), suggestedName));
    }

    // A link that leads nowhere still takes its name: writing there would follow it.
    void danglingLinkTakesItsName()
    {
        QTemporaryDir dir;
        // QFile::link takes the target first, so this makes a.txt a link to the missing nowhere.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")),
                            dir.filePath(QStringLiteral("a.txt"))));
        QCOMPARE(OutputNames::firstFreePath(dir.path(), QStringLiteral("a.txt")),
                 dir.filePath(QStringLiteral("a (2).txt")));
        // Checking the name must not write through the link and create its target.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
    }
};

KYV_CORE_TEST_MAIN(TestOutputNames)
#include "tst_outputnames.moc"

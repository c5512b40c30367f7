/*
 * Tests for FileActionFeedback. It maps a codec Result and a direction of work to the warning text
 * shown, builds status texts from the name of a written file, and decides through speaksCompletion
 * whether a finished file is announced. warningFor_data adds one row per result for each
 * direction, so both directions are held to the same rules. The later slots check that the
 * unsupported-operation text and the written-name texts agree with that mapping.
 */
#include "CoreTestMain.h"

#include "workspace/FileActionFeedback.h"

using EncryptedFileCodec::Result;
using FileActionFeedback::Direction;

class TestFileActionFeedback : public QObject
{
    Q_OBJECT

private slots:
    void warningFor_data()
    {
        QTest::addColumn<Result>("result");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("warning");
        const QString encryptionWarning = QStringLiteral(
            "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\n"
            "Did You Attempt to Encrypt a Bundle ?");
        const QString decryptionWarning = QStringLiteral(
            "Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...");
        const QString corrupted = QStringLiteral("The File appears to be Corrupted ...");
        // Holds only the texts that differ between the directions. The corrupted text, and the
        // empty text for Done and Cancelled, are shared by both.
        const struct
        {
            const char *name;
            Direction direction;
            QString unsupported;
            QString failed;
        } directions[] = {
            {"encrypting", Direction::Encrypting, encryptionWarning,
             QStringLiteral("Encryption Failed ...")},
            {"decrypting", Direction::Decrypting, decryptionWarning,
             QStringLiteral("Decryption Failed ...")},
        };
        for (const auto &d : directions) {
            // Names each row as 'direction, result', for example 'decrypting, corrupted', so a
            // failing row points straight to the pair.
            const auto row = [&d](const char *result) -> QTestData & {
                return QTest::addRow("%s, %s", d.name, result);
            };
            // Done and Cancelled give an empty string, meaning no warning is shown.
            row("done") << Result::Done << d.direction << QString();
            row("cancelled") << Result::Cancelled << d.direction << QString();
            row("corrupted") << Result::Corrupted << d.direction << corrupted;
            // Not Base64 and the failure rule both fall to the plain failed text. Source and
            // target errors below both fall to the unsupported-operation text.
            row("not Base64") << Result::NotBase64 << d.direction << d.failed;
            row("the failure rule") << Result::FailSentinel << d.direction << d.failed;
            row("unreadable source") << Result::CannotReadSource << d.direction << d.unsupported;
            row("unwritable target") << Result::CannotWriteTarget << d.direction << d.unsupported;
        }
    }

    void warningFor()
    {
        QFETCH(Result, result);
        QFETCH(Direction, direction);
        QFETCH(QString, warning);
        QCOMPARE(FileActionFeedback::warningFor(result, direction), warning);
    }

    // An unexpected error tells what an unreadable source or unwritable target tells.
    void unexpectedErrorWarning()
    {
        // The table shows that the source error and the target error give the same text in each
        // direction. Pairing encrypting with one and decrypting with the other therefore covers
        // both.
        QCOMPARE(FileActionFeedback::unsupportedOperation(Direction::Encrypting),
                 FileActionFeedback::warningFor(Result::CannotReadSource, Direction::Encrypting));
        QCOMPARE(FileActionFeedback::unsupportedOperation(Direction::Decrypting),
                 FileActionFeedback::warningFor(Result::CannotWriteTarget, Direction::Decrypting));
    }

    // Only the written name is shown, whatever folder it went to.
    void writtenNameTexts_data()
    {
        QTest::addColumn<QString>("writtenPath");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("/home/u/Desktop/report.kyvEnc")
                               << QStringLiteral("report.kyvEnc");
        QTest::newRow("a free name taken")
            << QStringLiteral("/d/notes (2).txt") << QStringLiteral("notes (2).txt");
        QTest::newRow("a colon name") << QStringLiteral("/d/:x") << QStringLiteral(":x");
        QTest::newRow("blanks kept") << QStringLiteral("/d/ a  b ") << QStringLiteral(" a  b ");
        QTest::newRow("in the root") << QStringLiteral("/top.txt") << QStringLiteral("top.txt");
    }

    void writtenNameTexts()
    {
        QFETCH(QString, writtenPath);
        QFETCH(QString, name);
        // Both texts take a full path and keep only its last part, blanks included: /d/ a  b
        // gives ' a  b '.
        QCOMPARE(FileActionFeedback::finishedRow(writtenPath), QStringLiteral("Finished: ") + name);
        // Two blanks after the colon.
        QCOMPARE(FileActionFeedback::desktopNotice(writtenPath),
                 QStringLiteral("Decrypted File:  ") + name
                     + QStringLiteral("\nLocated on Your Desktop ..."));
    }

    void speaksCompletion_data()
    {
        QTest::addColumn<bool>("batchItem");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("speaks");
        // A single file is not a batch item. Its number and total are zero, and it still speaks.
        QTest::newRow("a single file") << false << 0 << 0 << true;
        QTest::newRow("first of three") << true << 1 << 3 << false;
        // In a batch, only the file whose number equals the total speaks: 3 of 3 does, 1 of 3 does
        // not.
        QTest::newRow("last of three") << true << 3 << 3 << true;
        QTest::newRow("only file of a batch") << true << 1 << 1 << true;
        // Rows dropped while the batch ran raised the total past this file.
        QTest::newRow("last before rows were added") << true << 3 << 5 << false;
    }

    void speaksCompletion()
    {
        QFETCH(bool, batchItem);
        QFETCH(int, number);
        QFETCH(int, total);
        QFETCH(bool, speaks);
        QCOMPARE(FileActionFeedback::speaksCompletion(batchItem, number, total), speaks);
    }
};

KYV_CORE_TEST_MAIN(TestFileActionFeedback)
#include "tst_fileactionfeedback.moc"

/*
 * Tests the help topics: the names listed for the popup and, for each topic, its paragraphs'
 * openings and lengths. It also checks the joined text's length, how paragraphs are separated and
 * whether the text ends with a separator. topicTexts_data gives one row per topic, and topicTexts
 * checks each row.
 */
#include "CoreTestMain.h"

#include "info/HelpTopics.h"
#include "shell/TextRule.h"

// Lets a pointer to a Topic be stored in a test data column.
Q_DECLARE_METATYPE(const HelpTopics::Topic *)

class TestHelpTopics : public QObject
{
    Q_OBJECT

private slots:
    void topicsAreListedInPopupOrder()
    {
        QCOMPARE(HelpTopics::names(),
                 (QStringList{QStringLiteral("Overview"), QStringLiteral("Quick Start"),
                              QStringLiteral("Decrypting Text"),
                              QStringLiteral("Decrypting a File")}));
    }

    void topicTexts_data()
    {
        QTest::addColumn<const HelpTopics::Topic *>("topic");
        // lengths holds one value per paragraph and total is for the joined text; both are counted
        // with TextRule::len.
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QStringList>("openings");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("endsWithLineEnds");

        // Overview: 103 + 341 + 291 = 735, and 741 - 735 = 6 is three separators of two line ends
        // each, one after every paragraph, the last one trailing.
        QTest::newRow("Overview")
            << &HelpTopics::overview() << QList<int>{103, 341, 291}
            << QStringList{QStringLiteral("KyvDecrypt is a free Cross Platform Encryption tool"),
                           QStringLiteral("Many people do not realise that sending an email"),
                           QStringLiteral(
                               "KyvDecrypt can also be used in conjunction with KyvVault")}
            << 741 << true;
        QTest::newRow("Quick Start")
            << &HelpTopics::quickStart() << QList<int>{217, 253}
            << QStringList{QStringLiteral("After downloading, unzip the file."),
                           QStringLiteral(
                               "To Decrypt a message or text, open an Encrypted document")}
            << 474 << true;
        // Decrypting Text: 173 + 94 + 113 + 116 = 496, and 502 - 496 = 6 is three separators
        // between four paragraphs, with none after the last.
        QTest::newRow("Decrypting Text")
            << &HelpTopics::decrypting() << QList<int>{173, 94, 113, 116}
            << QStringList{QStringLiteral(
                               "To Decrypt text, paste the encrypted text into the Cipher Text area"),
                           QStringLiteral("Input your Shared Secret (your encryption key)"),
                           QStringLiteral("Select the Decrypt button on the toolbar."),
                           QStringLiteral("You can then print this text")}
            << 502 << false;
        QTest::newRow("Decrypting a File")
            << &HelpTopics::decryptingFile() << QList<int>{113, 85, 174, 99}
            << QStringList{QStringLiteral("To Decrypt a file, input your Shared Secret"),
                           QStringLiteral(
                               "Select the encrypted file using the toolbar button, Decrypt File, or the menu option."),
                           QStringLiteral(
                               "Choose the file to decrypt, then the name to call the resulting decrypted file."),
                           QStringLiteral("The feedback area at the bottom right of the window")}
            << 477 << false;
    }

    void topicTexts()
    {
        QFETCH(const HelpTopics::Topic *, topic);
        QFETCH(QList<int>, lengths);
        QFETCH(QStringList, openings);
        QFETCH(int, total);
        QFETCH(bool, endsWithLineEnds);

        QCOMPARE(topic->paragraphs.size(), lengths.size());
        for (qsizetype i = 0; i < lengths.size(); ++i) {
            const QString &paragraph = topic->paragraphs.at(i);
            QVERIFY2(paragraph.startsWith(openings.at(i)), qPrintable(paragraph));
            QCOMPARE(TextRule::len(paragraph), qsizetype(lengths.at(i)));
            // A paragraph holds no line end of its own, so splitting the text on two line ends
            // gives the list back exactly.
            QVERIFY(!paragraph.contains(QLatin1Char('\n')));
        }

        const QString text = HelpTopics::text(*topic);
        QCOMPARE(TextRule::len(text), qsizetype(total));
        // Paragraphs are parted by two line ends; only the first two topics end with them.
        const QString twoEnds = HelpTopics::lineEnd() + HelpTopics::lineEnd();
        QCOMPARE(text.endsWith(twoEnds), endsWithLineEnds);
        // Rules out a third line end after the last paragraph.
        QVERIFY(!text.endsWith(twoEnds + HelpTopics::lineEnd()));
        QStringList parts = text.split(twoEnds);
        // A text that ends with a separator splits into one empty part at the end, which is
        // dropped before comparing.
        if (endsWithLineEnds)
            QCOMPARE(parts.takeLast(), QString());
        QCOMPARE(parts, topic->paragraphs);
    }

    void overviewParagraphEndsWithABlank()
    {
        // The first Overview paragraph keeps a trailing blank, counted in its length of 103.
        QVERIFY(HelpTopics::overview().paragraphs.first().endsWith(QStringLiteral(". ")));
    }
};

KYV_CORE_TEST_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"

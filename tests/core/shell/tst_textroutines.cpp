/*
 * Tests the text helpers: element values read from one line, strings filled or cut to a length,
 * the computer's date text, code-point counting in TextRule, and NumberText's leading-number
 * reading with its int32 clamp. Every length and position here counts code points, so an emoji
 * counts as one character, not two UTF-16 units.
 */
#include "CoreTestMain.h"

#include "shell/NumberText.h"
#include "shell/TextRoutines.h"
#include "shell/TextRule.h"

#include <QRegularExpression>

#include <limits>

using namespace mCodebaseStd;

class TestTextRoutines : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a line, an element name and the value expected between its opening and
    // closing tags. The value is taken from the first opening tag; a missing closing tag, a
    // closing tag before the opening one, or a name with other case all give an empty result.
    void parseXMLTypeFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switch") << QStringLiteral("<pUseSpeech>TRUE</pUseSpeech>")
                                << QStringLiteral("pUseSpeech") << QStringLiteral("TRUE");
        QTest::newRow("empty value")
            << QStringLiteral("<a></a>") << QStringLiteral("a") << QString();
        QTest::newRow("empty line") << QString() << QStringLiteral("pUseSpeech") << QString();
        QTest::newRow("first of two")
            << QStringLiteral("<x>1</x><x>2</x>") << QStringLiteral("x") << QStringLiteral("1");
        QTest::newRow("text around") << QStringLiteral("  pre<v>2.1.0</v>post")
                                     << QStringLiteral("v") << QStringLiteral("2.1.0");
        // The result matches starting at the missing tag's index -1 plus the tag's length 3, that
        // is at position 2, and running up to "</x>" at position 8, which gives "cdefgh".
        QTest::newRow("opening tag missing")
            << QStringLiteral("abcdefgh</x>") << QStringLiteral("x") << QStringLiteral("cdefgh");
        QTest::newRow("closing tag missing")
            << QStringLiteral("<x>value") << QStringLiteral("x") << QString();
        QTest::newRow("closing before opening")
            << QStringLiteral("</x>tail<x>") << QStringLiteral("x") << QString();
        QTest::newRow("other element") << QStringLiteral("<pUseSpeech>TRUE</pUseSpeech>")
                                       << QStringLiteral("pUpdateAtStartup") << QString();
        QTest::newRow("case counts")
            << QStringLiteral("<X>1</X>") << QStringLiteral("x") << QString();
        QTest::newRow("emoji counts once")
            << QStringLiteral("😀<m>a😀b</m>") << QStringLiteral("m") << QStringLiteral("a😀b");
        QTest::newRow("blanks kept")
            << QStringLiteral("<m> a b </m>") << QStringLiteral("m") << QStringLiteral(" a b ");
    }

    void parseXMLTypeFile()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(fParseXMLTypeFile(line, name), expected);
    }

    // Rows for fFixStringLength: shorter text is filled and longer text is cut to n code points.
    // The fill is added whole once for each missing character, so "ab" to 4 with "xy" adds it
    // twice and gives "abxyxy", six characters long.
    void fixStringLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("expected");
        const QString ten = QStringLiteral("notes.txt1");
        QTest::newRow("filled") << ten << 100 << QStringLiteral("*")
                                << ten + QString(90, QLatin1Char('*'));
        QTest::newRow("exact") << QString(100, QLatin1Char('a')) << 100 << QStringLiteral("*")
                               << QString(100, QLatin1Char('a'));
        QTest::newRow("cut") << QString(130, QLatin1Char('b')) << 100 << QStringLiteral("*")
                             << QString(100, QLatin1Char('b'));
        QTest::newRow("empty") << QString() << 3 << QStringLiteral("*") << QStringLiteral("***");
        QTest::newRow("long fill")
            << QStringLiteral("ab") << 4 << QStringLiteral("xy") << QStringLiteral("abxyxy");
        QTest::newRow("emoji is one character")
            << QStringLiteral("😀") << 3 << QStringLiteral("*") << QStringLiteral("😀**");
        // A cut to 2 keeps "a" and the whole first emoji, never half of it.
        QTest::newRow("cut never splits an emoji")
            << QStringLiteral("a😀😀") << 2 << QStringLiteral("*") << QStringLiteral("a😀");
    }

    void fixStringLength()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, fill);
        QFETCH(QString, expected);
        QCOMPARE(fFixStringLength(text, n, fill), expected);
    }

    void dateHasTwoBlanksBetweenDateAndTime()
    {
        // The expected date uses the system locale's long format, the same as fGetDateFromComputer
        // must use.
        const QString text = fGetDateFromComputer();
        const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
        QVERIFY2(text.startsWith(date + QStringLiteral("  ")), qPrintable(text));
        // Exactly two blanks: the text after them must not begin with a third.
        QVERIFY(!text.mid(date.size() + 2).startsWith(QLatin1Char(' ')));
    }

    void codePointRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("right2");
        QTest::newRow("ascii") << QStringLiteral("abc") << 3 << QStringLiteral("bc");
        QTest::newRow("accented") << QStringLiteral("çé") << 2 << QStringLiteral("çé");
        // "x😀y😀" is 4 code points but 6 UTF-16 units, and right(2) gives "y😀" with the emoji
        // whole.
        QTest::newRow("outside the BMP") << QStringLiteral("x😀y😀") << 4 << QStringLiteral("y😀");
        QTest::newRow("empty") << QString() << 0 << QString();
    }

    void codePointRule()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, right2);
        QCOMPARE(TextRule::len(text), qsizetype(length));
        QCOMPARE(TextRule::right(text, 2), right2);
    }

    // Val reads a leading decimal number. It skips blanks before the number, takes an optional
    // sign, fraction and exponent, and stops at the first character that does not fit. A blank
    // after the sign or a lone sign gives 0. An exponent with no digits is ignored, values past
    // the double range become ±max, and 1e-999 becomes 0.
    void valTakesTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("stored");
        constexpr qint32 int32Max = std::numeric_limits<qint32>::max();
        constexpr qint32 int32Min = std::numeric_limits<qint32>::min();
        QTest::newRow("empty") << QString() << 0.0 << 0;
        QTest::newRow("plain") << QStringLiteral("840") << 840.0 << 840;
        QTest::newRow("negative") << QStringLiteral("-12") << -12.0 << -12;
        QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0 << 7;
        QTest::newRow("blanks before") << QStringLiteral(" \t 42") << 42.0 << 42;
        QTest::newRow("trailing text") << QStringLiteral("12px") << 12.0 << 12;
        QTest::newRow("not a number") << QStringLiteral("abc") << 0.0 << 0;
        QTest::newRow("blank after sign") << QStringLiteral("- 5") << 0.0 << 0;
        QTest::newRow("sign only") << QStringLiteral("-") << 0.0 << 0;
        // Only the leading "0" is read before the 'x' stops it, so the value is 0.
        QTest::newRow("hex is not decimal") << QStringLiteral("0x1F") << 0.0 << 0;
        QTest::newRow("fraction dropped") << QStringLiteral("3.9") << 3.9 << 3;
        // toInt32 drops the fraction toward zero, so -3.9 stores -3, not -4.
        QTest::newRow("negative fraction dropped") << QStringLiteral("-3.9") << -3.9 << -3;
        QTest::newRow("fraction only") << QStringLiteral(".5") << 0.5 << 0;
        QTest::newRow("point without fraction") << QStringLiteral("5.") << 5.0 << 5;
        QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1500.0 << 1500;
        QTest::newRow("exponent without digits") << QStringLiteral("7e") << 7.0 << 7;
        QTest::newRow("exponent sign without digits") << QStringLiteral("7e+x") << 7.0 << 7;
        QTest::newRow("smallest integer")
            << QStringLiteral("-2147483648") << -2147483648.0 << int32Min;
        QTest::newRow("largest integer")
            << QStringLiteral("2147483647") << 2147483647.0 << int32Max;
        // Beyond the qint32 range the stored value is clamped: 2147483648 stores 2147483647.
        QTest::newRow("past the largest")
            << QStringLiteral("2147483648") << 2147483648.0 << int32Max;
        QTest::newRow("past the smallest")
            << QStringLiteral("-99999999999") << -99999999999.0 << int32Min;
        QTest::newRow("past double range")
            << QStringLiteral("1e999") << std::numeric_limits<double>::max() << int32Max;
        QTest::newRow("past double range negative")
            << QStringLiteral("-1e999") << -std::numeric_limits<double>::max() << int32Min;
        QTest::newRow("tiny") << QStringLiteral("1e-999") << 0.0 << 0;
    }

    void valTakesTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(qint32, stored);
        QCOMPARE(NumberText::Val(text), value);
        // toInt32 is fed the double from Val, so each row checks both steps of reading a stored
        // number.
        QCOMPARE(NumberText::toInt32(NumberText::Val(text)), stored);
    }
};

KYV_CORE_TEST_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"

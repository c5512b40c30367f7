/*
 * Tests TextPrinting by routing its printer dialog through kyvtest::dialogs(), which is told to
 * print into a PDF named after the current test in a temporary folder. Tests then count pages in
 * that file, or inspect how TextPrinting::fLayOutBlocks groups lines into blocks. Before each
 * test, init clears the recorded dialogs, resets mCodeBaseGlv and removes any earlier PDF. The
 * expected page count for a long text is the block count, so the tests tie one printed page to
 * each block.
 */
#include "TestMain.h"

#include "shell/Exceptions.h"
#include "shell/mCodeBaseGlv.h"
#include "workspace/TextPrinting.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Pages of a PDF that Qt wrote: its page objects (the page tree is "/Pages").
int pdfPageCount(const QString &path)
{
    // A file that cannot be opened gives -1, which never equals an expected count, so a missing
    // PDF fails the comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    // The lookahead skips "/Type /Pages", where an "s" follows, but counts "/Type /Page" followed
    // by a space or slash. The expression is static so it is compiled only once.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(content.count(pageObject));
}

QString numberedLines(int count)
{
    QStringList lines;
    // Lines are numbered from 1, so each one is distinct and a lost, repeated or reordered line
    // shows up in comparisons. No newline follows the last line.
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1 of the text to print").arg(i));
    return lines.join(QLatin1Char('\n'));
}

QFont printFont()
{
    // The same 12-point application font goes to both layout and printing, so the blocks computed
    // here match what sPrintText is given.
    QFont font = QApplication::font();
    font.setPointSize(12);
    return font;
}

QList<QStringList> blocksFor(const QString &text, QPageSize::PageSizeId paper = QPageSize::A4)
{
    // No output file is set on this printer; it only supplies the paper and resolution for laying
    // out blocks.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper));
    return TextPrinting::fLayOutBlocks(text, printFont(), printer);
}

} // namespace

class TestTextPrinting : public QObject
{
    Q_OBJECT

private:
    // The folder lives as long as the test object, so each test's PDF lands in it and is removed
    // at the end.
    QTemporaryDir dir_;
    QString pdf_;

private slots:
    void init()
    {
        kyvtest::dialogs().clear();
        mCodeBaseGlv::resetAll();
        // The file is named after the test function, for example "pagesOfPrintedTexts.pdf". All
        // data rows of one function share it, hence the removal first.
        pdf_ = dir_.filePath(QString::fromLatin1(QTest::currentTestFunction())
                             + QStringLiteral(".pdf"));
        QFile::remove(pdf_);
        kyvtest::dialogs().printTo(pdf_);
    }

    void emptyTextHasNothingToPrint()
    {
        TextPrinting::sPrintText(QString(), printFont());
        QCOMPARE(kyvtest::dialogs().explanations(),
                 QStringList{QStringLiteral("There is Nothing to Print ...")});
        QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("INFORMATION:"));
        QCOMPARE(kyvtest::dialogs().printerAsked, 0);
        QVERIFY(!QFile::exists(pdf_));
    }

    void cancelledPrinterDialogPrintsNothing()
    {
        // Here the printer dialog is asked once, yet no PDF appears and no message is shown.
        kyvtest::dialogs().printTo(pdf_, false);
        TextPrinting::sPrintText(QStringLiteral("some clear text"), printFont());
        QCOMPARE(kyvtest::dialogs().printerAsked, 1);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QVERIFY(!QFile::exists(pdf_));
    }

    void printerThatCannotStartIsAnError()
    {
        // The answer accepts the dialog but points the printer into a folder that does not exist,
        // so starting to paint fails.
        kyvtest::dialogs().printerAnswer = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir_.filePath(QStringLiteral("no such folder/out.pdf")));
            return true;
        };
        // Qt Test fails the test if this warning does not arrive, so the failure must come from
        // QPainter::begin.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY_THROWS_EXCEPTION(IOException,
                                 TextPrinting::sPrintText(QStringLiteral("text"), printFont()));
    }

    void pagesOfPrintedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        QTest::newRow("one line") << QStringLiteral("A short clear text.") << 1;
        // Text with only line ends or only blanks still prints one page, not zero.
        QTest::newRow("only line ends") << QStringLiteral("\n\n\n") << 1;
        QTest::newRow("only blanks") << QStringLiteral("   ") << 1;
        QTest::newRow("one long paragraph")
            << QStringLiteral("Words that wrap across the width of the block. ").repeated(40) << 1;
        QTest::newRow("three hundred lines")
            << numberedLines(300) << blocksFor(numberedLines(300)).size();
    }

    void pagesOfPrintedTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, pages);
        TextPrinting::sPrintText(text, printFont());
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QCOMPARE(kyvtest::dialogs().printerAsked, 1);
        QCOMPARE(pdfPageCount(pdf_), pages);
    }

    void longTextIsCutIntoBlocksOfWholeLines()
    {
        const QString text = numberedLines(300);
        const QList<QStringList> blocks = blocksFor(text);
        // More than two blocks guarantees that block 1 is full, so it can be compared with block
        // 0.
        QVERIFY(blocks.size() > 2);
        QStringList printed;
        for (const QStringList &block : blocks) {
            QVERIFY(!block.isEmpty());
            printed += block;
        }
        // Every line once, in order, none split between two blocks.
        QCOMPARE(printed, text.split(QLatin1Char('\n')));
        // Full blocks hold the same number of lines.
        QCOMPARE(blocks.at(1).size(), blocks.at(0).size());
        // Only the last block may hold fewer lines.
        QVERIFY(blocks.last().size() <= blocks.at(0).size());
    }

    void textFillingBlocksExactlyHasNoEmptyLastPage()
    {
        // With, say, 50 lines per full block, 100 lines give exactly two blocks. The PDF must then
        // have two pages, with no third empty one.
        const qsizetype perBlock = blocksFor(numberedLines(300)).first().size();
        const QString text = numberedLines(int(2 * perBlock));
        QCOMPARE(blocksFor(text).size(), 2);
        TextPrinting::sPrintText(text, printFont());
        QCOMPARE(pdfPageCount(pdf_), 2);
    }

    void wordWiderThanTheBlockIsWrappedNotCut()
    {
        // The word has 400 letters and no spaces. Joining its pieces with an empty string must
        // rebuild it, so no letter is dropped at a break.
        const QString word = QStringLiteral("x").repeated(400);
        const QList<QStringList> blocks = blocksFor(word);
        QCOMPARE(blocks.size(), 1);
        QVERIFY(blocks.first().size() > 1);
        QCOMPARE(blocks.first().join(QString()), word);
    }

    void blocksDoNotDependOnThePaper()
    {
        const QString text = numberedLines(300);
        // The same blocks come out for every paper size.
        const QList<QStringList> onA4 = blocksFor(text, QPageSize::A4);
        QCOMPARE(blocksFor(text, QPageSize::Letter), onA4);
        QCOMPARE(blocksFor(text, QPageSize::Legal), onA4);
        QCOMPARE(blocksFor(text, QPageSize::A3), onA4);
    }
};

KYV_TEST_MAIN(TestTextPrinting)
#include "tst_textprinting.moc"

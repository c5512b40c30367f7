/*
 * Data-driven tests for DropRows. rowsFor turns a list of dropped URLs into rows, each holding a
 * file name as its text and a cleaned local path. countRow formats the batch count line. Each
 * _data slot builds a table that QTest feeds, row by row, into the slot of the same name, which
 * compares the result with the expected columns.
 */
#include "CoreTestMain.h"

#include "workspace/DropRows.h"

#include <QUrl>

class TestDropRows : public QObject
{
    Q_OBJECT

private slots:
    void rowsFor_data()
    {
        QTest::addColumn<QList<QUrl>>("items");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("paths");
        // Wraps plain paths as file URLs, so each row shows the path that rowsFor should give back
        // after cleaning.
        const auto file = [](const char *path) {
            return QUrl::fromLocalFile(QString::fromUtf8(path));
        };
        const QUrl web(QStringLiteral("https://www.example.com/page.html"));

        QTest::newRow("nothing") << QList<QUrl>() << QStringList() << QStringList();
        QTest::newRow("files in the order dropped")
            << QList<QUrl>{file("/a/one.txt"), file("/b/two.doc"), file("/a/sub/three")}
            << QStringList{QStringLiteral("one.txt"), QStringLiteral("two.doc"),
                           QStringLiteral("three")}
            << QStringList{QStringLiteral("/a/one.txt"), QStringLiteral("/b/two.doc"),
                           QStringLiteral("/a/sub/three")};
        QTest::newRow("the same file twice")
            << QList<QUrl>{file("/a/one.txt"), file("/a/one.txt")}
            << QStringList{QStringLiteral("one.txt"), QStringLiteral("one.txt")}
            << QStringList{QStringLiteral("/a/one.txt"), QStringLiteral("/a/one.txt")};
        // A web address in first place yields no rows at all, even for the local file after it. A
        // web address after a file is only skipped, as the next row shows.
        QTest::newRow("a web address first")
            << QList<QUrl>{web, file("/a/one.txt")} << QStringList() << QStringList();
        QTest::newRow("a web address after a file")
            << QList<QUrl>{file("/a/one.txt"), web, file("/b/two")}
            << QStringList{QStringLiteral("one.txt"), QStringLiteral("two")}
            << QStringList{QStringLiteral("/a/one.txt"), QStringLiteral("/b/two")};
        // Doubled slashes, '..' and '.' are resolved and a trailing slash is dropped:
        // /a//b/../c/./d.txt becomes /a/c/d.txt with the text d.txt.
        QTest::newRow("paths are cleaned")
            << QList<QUrl>{file("/a//b/../c/./d.txt"), file("/a/folder/")}
            << QStringList{QStringLiteral("d.txt"), QStringLiteral("folder")}
            << QStringList{QStringLiteral("/a/c/d.txt"), QStringLiteral("/a/folder")};
        // The root has no last name part, so its text falls back to the whole path.
        QTest::newRow("the root shows its path")
            << QList<QUrl>{file("/")} << QStringList{QStringLiteral("/")}
            << QStringList{QStringLiteral("/")};
        QTest::newRow("a colon name")
            << QList<QUrl>{file("/a/:x")} << QStringList{QStringLiteral(":x")}
            << QStringList{QStringLiteral("/a/:x")};
    }

    void rowsFor()
    {
        QFETCH(QList<QUrl>, items);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, paths);
        QStringList gotTexts;
        QStringList gotPaths;
        // Texts and paths go into two lists, so one comparison checks count, order and duplicates
        // together.
        for (const DropRows::Row &row : DropRows::rowsFor(items)) {
            gotTexts.append(row.text);
            gotPaths.append(row.path);
        }
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotPaths, paths);
    }

    void countRow_data()
    {
        QTest::addColumn<int>("listSize");
        QTest::addColumn<QString>("row");
        // Zero still gives a full line, not an empty string, and 1234 shows the number is written
        // without grouping.
        QTest::newRow("empty list") << 0 << QStringLiteral("Files Added for Batch Encryption: 0");
        QTest::newRow("one") << 1 << QStringLiteral("Files Added for Batch Encryption: 1");
        QTest::newRow("many") << 1234 << QStringLiteral("Files Added for Batch Encryption: 1234");
    }

    void countRow()
    {
        QFETCH(int, listSize);
        QFETCH(QString, row);
        QCOMPARE(DropRows::countRow(listSize), row);
    }
};

KYV_CORE_TEST_MAIN(TestDropRows)
#include "tst_droprows.moc"

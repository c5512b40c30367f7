/*
 * Tests CommandRoutes, a table whose rows each name a menu item, a tool item or both, and hold a
 * handler. notingRoutes builds a three-row table whose handlers append their row's label to a
 * caller's list, so a test can see which handler ran. toolItemRunsItsRow checks that runToolItem
 * finds a row only by its exact tool name, runs just that row and reports whether any row took the
 * name. The mismatch tests check the messages mismatches returns when the table disagrees with the
 * menu, the tool bar and the items kept off it, and that computing them runs no handler.
 */
#include "CoreTestMain.h"

#include "shell/CommandRoutes.h"

namespace {

using Route = CommandRoutes::Route;

// A table whose handlers note which row ran.
CommandRoutes notingRoutes(QStringList &ran)
{
    // note makes the handler for one row; both lambdas capture ran by reference, so the list must
    // outlive the returned table, as seen and ran do in the tests.
    auto note = [&ran](const char *row) {
        return [&ran, row] { ran.append(QString::fromUtf8(row)); };
    };
    // Rows: open has both names, save only a menu name, support only a tool name.
    return CommandRoutes({
        Route{"FileOpen", "tooOpen", note("open")},
        Route{"FileSave", nullptr, note("save")},
        Route{nullptr, "tooSupport", note("support")},
    });
}

} // namespace

class TestCommandRoutes : public QObject
{
    Q_OBJECT

private slots:
    void toolItemRunsItsRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("menu and tool row")
            << QStringLiteral("tooOpen") << QStringList{QStringLiteral("open")};
        QTest::newRow("tool-only row")
            << QStringLiteral("tooSupport") << QStringList{QStringLiteral("support")};
        // A menu item's name is not looked up as a tool item: FileSave's row has no tool name, so
        // nothing runs and runToolItem returns false.
        QTest::newRow("a menu item's name") << QStringLiteral("FileSave") << QStringList();
        // Names must match exactly: a different case, a trailing space, an unknown name and an
        // empty QString all find no row.
        QTest::newRow("other case") << QStringLiteral("tooopen") << QStringList();
        QTest::newRow("trailing blank") << QStringLiteral("tooOpen ") << QStringList();
        QTest::newRow("a gap") << QStringLiteral("space1") << QStringList();
        QTest::newRow("no name") << QString() << QStringList();
    }

    void toolItemRunsItsRow()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ran);
        QStringList seen;
        const CommandRoutes routes = notingRoutes(seen);
        // runToolItem returns true exactly when a handler was expected to run, the tool-only row
        // included.
        QCOMPARE(routes.runToolItem(name), !ran.isEmpty());
        QCOMPARE(seen, ran);
    }

    void mismatchesNameEachDisagreement_data()
    {
        QTest::addColumn<QStringList>("menuItems");
        QTest::addColumn<QStringList>("toolItems");
        QTest::addColumn<QStringList>("offBar");
        QTest::addColumn<QStringList>("expected");
        const QStringList menu{QStringLiteral("FileOpen"), QStringLiteral("FileSave")};
        const QStringList tools{QStringLiteral("tooOpen"), QStringLiteral("tooSupport")};

        QTest::newRow("all agree") << menu << tools << QStringList() << QStringList();
        // A renamed menu item gives two messages, in this order: the row's name missing from the
        // menu, then the menu's new name that no row takes.
        QTest::newRow("menu item renamed")
            << QStringList{QStringLiteral("FileOpen"), QStringLiteral("Filesave")} << tools
            << QStringList()
            << QStringList{QStringLiteral("no menu item \"FileSave\""),
                           QStringLiteral("menu item \"Filesave\" runs nothing")};
        QTest::newRow("menu item without a row")
            << (menu + QStringList{QStringLiteral("FilePrint")}) << tools << QStringList()
            << QStringList{QStringLiteral("menu item \"FilePrint\" runs nothing")};
        QTest::newRow("button without a row")
            << menu << (tools + QStringList{QStringLiteral("tooHelp")}) << QStringList()
            << QStringList{QStringLiteral("tool item \"tooHelp\" runs nothing")};
        // A row's tool name absent from the bar is reported, unless the offBar list holds it, as
        // the next row shows.
        QTest::newRow("row's button missing")
            << menu << QStringList{QStringLiteral("tooOpen")} << QStringList()
            << QStringList{QStringLiteral("no tool item \"tooSupport\"")};
        QTest::newRow("row's button kept off the bar")
            << menu << QStringList{QStringLiteral("tooOpen")}
            << QStringList{QStringLiteral("tooSupport")} << QStringList();
    }

    void mismatchesNameEachDisagreement()
    {
        QFETCH(QStringList, menuItems);
        QFETCH(QStringList, toolItems);
        QFETCH(QStringList, offBar);
        QFETCH(QStringList, expected);
        QStringList ran;
        // Computing mismatches must not call any handler; ran staying empty checks that.
        QCOMPARE(notingRoutes(ran).mismatches(menuItems, toolItems, offBar), expected);
        QVERIFY(ran.isEmpty());
    }

    void faultyRowsAreMismatches()
    {
        // Three faulty rows: FileOpen's handler is empty, and FileSave and tooOpen are each named
        // by two rows.
        const CommandRoutes routes({Route{"FileOpen", "tooOpen", {}},
                                    Route{"FileSave", nullptr, [] {}},
                                    Route{"FileSave", "tooOpen", [] {}}});
        // Called with two lists, the offBar list is left out; here the messages come in this
        // order: the missing handler, then the duplicate menu name, then the duplicate tool name.
        QCOMPARE(routes.mismatches({QStringLiteral("FileOpen"), QStringLiteral("FileSave")},
                                   {QStringLiteral("tooOpen")}),
                 (QStringList{QStringLiteral("\"FileOpen\" has no handler"),
                              QStringLiteral("menu item \"FileSave\" has two rows"),
                              QStringLiteral("tool item \"tooOpen\" has two rows")}));
        // Clicked anyway, a row without a handler takes the item and runs nothing.
        QVERIFY(routes.runToolItem(QStringLiteral("tooOpen")));
    }
};

KYV_CORE_TEST_MAIN(TestCommandRoutes)
#include "tst_commandroutes.moc"

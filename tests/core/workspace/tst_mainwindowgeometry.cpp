/*
 * Tests MainWindowGeometry's rules for restoring a saved window rectangle and for resetting a
 * saved transparency value. The rows probe each limit at its edge. Sizes are raised to a minimum
 * and capped at a maximum. Positions close to the top-left corner are pushed clear, while negative
 * ones stay.
 */
#include "CoreTestMain.h"

#include "workspace/MainWindowGeometry.h"

#include <QRect>

class TestMainWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void restoredGeometry_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // The columns follow the order restoredGeometry takes, height before width, but the
        // expected QRect is x, y, width, height.
        QTest::addColumn<QRect>("restored");
        // All zeros lift every value to its floor: height 400, width 840, left 45, top 120.
        QTest::newRow("first start, nothing saved") << 0 << 0 << 0 << 0 << QRect(45, 120, 840, 400);
        QTest::newRow("height below the minimum")
            << 300 << 900 << 200 << 200 << QRect(200, 200, 900, 400);
        QTest::newRow("height at the minimum")
            << 400 << 900 << 200 << 200 << QRect(200, 200, 900, 400);
        QTest::newRow("width below the minimum")
            << 600 << 700 << 200 << 200 << QRect(200, 200, 840, 600);
        QTest::newRow("larger size kept")
            << 900 << 1200 << 200 << 200 << QRect(200, 200, 1200, 900);
        // Both sizes cap at 32000, so 40000 high and 33000 wide become 32000 by 32000.
        QTest::newRow("beyond the maximum")
            << 40000 << 33000 << 200 << 200 << QRect(200, 200, 32000, 32000);
        QTest::newRow("left 44 moved clear") << 500 << 840 << 44 << 200 << QRect(45, 200, 840, 500);
        QTest::newRow("left 45 kept") << 500 << 840 << 45 << 200 << QRect(45, 200, 840, 500);
        // Only a left from 0 to 44 is moved to 45, and a negative left such as -30 is kept. The
        // top works the same way, from 0 to 119 up to 120.
        QTest::newRow("left 0 moved clear") << 500 << 840 << 0 << 200 << QRect(45, 200, 840, 500);
        QTest::newRow("negative left kept")
            << 500 << 840 << -30 << 200 << QRect(-30, 200, 840, 500);
        QTest::newRow("top 119 moved clear")
            << 500 << 840 << 200 << 119 << QRect(200, 120, 840, 500);
        QTest::newRow("top 120 kept") << 500 << 840 << 200 << 120 << QRect(200, 120, 840, 500);
        QTest::newRow("negative top kept") << 500 << 840 << 200 << -5 << QRect(200, -5, 840, 500);
    }

    void restoredGeometry()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(QRect, restored);
        QCOMPARE(MainWindowGeometry::restoredGeometry(height, width, left, top), restored);
    }

    void transparencyFloor_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("reset");
        QTest::newRow("nothing saved") << 0 << true;
        QTest::newRow("negative") << -5 << true;
        // A saved value of 10 or less, zero and negatives included, needs a reset. 11 is the first
        // value that is kept.
        QTest::newRow("the slider's lowest value") << 10 << true;
        QTest::newRow("just above") << 11 << false;
        QTest::newRow("opaque") << 100 << false;
    }

    void transparencyFloor()
    {
        QFETCH(int, saved);
        QFETCH(bool, reset);
        QCOMPARE(MainWindowGeometry::transparencyNeedsReset(saved), reset);
    }
};

KYV_CORE_TEST_MAIN(TestMainWindowGeometry)
#include "tst_mainwindowgeometry.moc"

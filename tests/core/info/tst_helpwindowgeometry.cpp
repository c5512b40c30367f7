/*
 * Checks, row by row, how fRestoredHelpGeometry turns a saved help window geometry into the one to
 * restore. Each row of geometryRules_data pairs a saved HelpWindowGeometry with the expected
 * result, and geometryRules compares all five fields one at a time. The rows pin the bounds: an
 * all-zero save gives 495, 461, 25, 60, 100; left and top that both fall short of 25 and 60 become
 * 25 and 60; height and width rise to at least 495 and 461 and are capped at 32000; and a
 * transparency of 10 or less becomes 100.
 */
#include "CoreTestMain.h"

#include "info/HelpWindowGeometry.h"

// Registers the struct with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as a
// column value.
Q_DECLARE_METATYPE(HelpWindowGeometry)

class TestHelpWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void geometryRules_data()
    {
        QTest::addColumn<HelpWindowGeometry>("saved");
        QTest::addColumn<HelpWindowGeometry>("restored");
        // height, width, left, top, transparency
        QTest::newRow("nothing saved")
            << HelpWindowGeometry{0, 0, 0, 0, 0} << HelpWindowGeometry{495, 461, 25, 60, 100};
        // Both coordinates short of 25 and 60, one of them negative, are restored at 25 and 60,
        // while size and transparency pass through unchanged.
        QTest::newRow("left and top off the edge") << HelpWindowGeometry{600, 700, -30, 10, 80}
                                                   << HelpWindowGeometry{600, 700, 25, 60, 80};
        QTest::newRow("far off, negative") << HelpWindowGeometry{600, 700, -5000, -5000, 80}
                                           << HelpWindowGeometry{600, 700, 25, 60, 80};
        QTest::newRow("left 25 and top 60 stay")
            << HelpWindowGeometry{600, 700, 25, 60, 80} << HelpWindowGeometry{600, 700, 25, 60, 80};
        // The boundary pair: 24 and 59 are one below the kept values of the row above, so 25 and
        // 60 are the lowest positions left as saved.
        QTest::newRow("one short of the edges")
            << HelpWindowGeometry{600, 700, 24, 59, 80} << HelpWindowGeometry{600, 700, 25, 60, 80};
        // Only the short side is raised: height 300 becomes 495 while width 1000 stays as saved.
        QTest::newRow("too low, wide") << HelpWindowGeometry{300, 1000, 200, 300, 80}
                                       << HelpWindowGeometry{495, 1000, 200, 300, 80};
        QTest::newRow("one short of the minimum") << HelpWindowGeometry{494, 460, 200, 300, 80}
                                                  << HelpWindowGeometry{495, 461, 200, 300, 80};
        QTest::newRow("exactly the minimum") << HelpWindowGeometry{495, 461, 200, 300, 80}
                                             << HelpWindowGeometry{495, 461, 200, 300, 80};
        // Both sizes are capped at 32000, height from far over and width from a single unit over.
        QTest::newRow("beyond the maximum") << HelpWindowGeometry{40000, 32001, 200, 300, 80}
                                            << HelpWindowGeometry{32000, 32000, 200, 300, 80};
        // Positions have no upper clamp here: 9000, 9000 is restored as is.
        QTest::newRow("off screen stays") << HelpWindowGeometry{600, 700, 9000, 9000, 80}
                                          << HelpWindowGeometry{600, 700, 9000, 9000, 80};
        // Rows 10 and 11 bracket the transparency floor: 10 or less is reset to 100, 11 is kept.
        QTest::newRow("transparency 10") << HelpWindowGeometry{600, 700, 200, 300, 10}
                                         << HelpWindowGeometry{600, 700, 200, 300, 100};
        QTest::newRow("transparency 11") << HelpWindowGeometry{600, 700, 200, 300, 11}
                                         << HelpWindowGeometry{600, 700, 200, 300, 11};
        QTest::newRow("transparency negative") << HelpWindowGeometry{600, 700, 200, 300, -4}
                                               << HelpWindowGeometry{600, 700, 200, 300, 100};
        // Values over 100 are not clamped: 150 comes back as 150.
        QTest::newRow("transparency above 100 handed on")
            << HelpWindowGeometry{600, 700, 200, 300, 150}
            << HelpWindowGeometry{600, 700, 200, 300, 150};
    }

    void geometryRules()
    {
        QFETCH(HelpWindowGeometry, saved);
        QFETCH(HelpWindowGeometry, restored);
        // Fields are compared one at a time, so a failure names the field that differs, and no
        // operator== on HelpWindowGeometry is needed.
        const HelpWindowGeometry result = fRestoredHelpGeometry(saved);
        QCOMPARE(result.height, restored.height);
        QCOMPARE(result.width, restored.width);
        QCOMPARE(result.left, restored.left);
        QCOMPARE(result.top, restored.top);
        QCOMPARE(result.transparency, restored.transparency);
    }
};

KYV_CORE_TEST_MAIN(TestHelpWindowGeometry)
#include "tst_helpwindowgeometry.moc"

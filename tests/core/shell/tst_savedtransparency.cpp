/*
 * Checks in one table how a saved transparency value is restored. Zero, negatives and 10, the
 * slider's lowest value, all come back as 100. Anything above 10 passes through unchanged, even
 * past 100.
 */
#include "CoreTestMain.h"

#include "shell/SavedTransparency.h"

class TestSavedTransparency : public QObject
{
    Q_OBJECT

private slots:
    void restored_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("restored");
        QTest::newRow("nothing saved") << 0 << 100;
        QTest::newRow("negative") << -5 << 100;
        QTest::newRow("the slider's lowest value") << 10 << 100;
        QTest::newRow("just above") << 11 << 11;
        QTest::newRow("half") << 50 << 50;
        QTest::newRow("opaque") << 100 << 100;
        QTest::newRow("above opaque handed on") << 150 << 150;
    }

    void restored()
    {
        QFETCH(int, saved);
        QFETCH(int, restored);
        QCOMPARE(SavedTransparency::restored(saved), restored);
        // needsReset is held to the same boundary as restored, so the two cannot drift apart: 10
        // resets and gives 100, while 11 neither resets nor changes.
        QCOMPARE(SavedTransparency::needsReset(saved), saved <= 10);
    }
};

KYV_CORE_TEST_MAIN(TestSavedTransparency)
#include "tst_savedtransparency.moc"

/*
 * Table-driven checks of UpdateRules. fCompareVersions must order two version strings by their
 * parts, and fMegabytes must show a byte count as mebibytes with at most two decimals. Each row
 * reaches its test through QFETCH, and the version test also runs every row with its arguments
 * swapped.
 */
#include "CoreTestMain.h"

#include "shell/UpdateRules.h"

// Which version the update check takes for newer, and how a download's size reads.
class TestUpdateRules : public QObject
{
    Q_OBJECT

private slots:
    void versionsCompareByNumber_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "2.0.3"
                               << "2.0.3" << 0;
        QTest::newRow("two-digit part") << "1.10.0"
                                        << "1.9.0" << 1;
        QTest::newRow("two-digit part, older") << "1.9.0"
                                               << "1.10.0" << -1;
        QTest::newRow("major wins") << "2.0"
                                    << "1.9.9" << 1;
        QTest::newRow("missing part is 0") << "2.0"
                                           << "2.0.0" << 0;
        QTest::newRow("longer is newer") << "2.0.3.1"
                                         << "2.0.3" << 1;
        QTest::newRow("leading zeros") << "2.00010.0"
                                       << "2.9.0" << 1;
        QTest::newRow("beyond 64 bits") << "2.99999999999999999999999"
                                        << "2.3" << 1;
        QTest::newRow("value spread over lines") << "\n 2.1.0 \n"
                                                 << "2.0.3" << 1;
        QTest::newRow("text part") << "2.0.3b"
                                   << "2.0.3a" << 1;
        QTest::newRow("text part, case counts") << "2.B"
                                                << "2.a" << -1;
    }

    void versionsCompareByNumber()
    {
        QFETCH(QString, page);
        QFETCH(QString, program);
        QFETCH(int, order);
        QCOMPARE(UpdateRules::fCompareVersions(page, program), order);
        // Swapping the arguments must negate the result, so one row checks both orders, and an
        // "equal" row must give 0 both ways.
        QCOMPARE(UpdateRules::fCompareVersions(program, page), -order);
    }

    // The divisor is 1048576 bytes. 5242 bytes is 0.004999 MiB and shows "0", while 5243 is
    // 0.0050001 MiB and shows "0.01". Trailing zeros are dropped, so 1572864 gives "1.5", and
    // 2096152 bytes (1.99905 MiB) gives "2".
    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0";
        QTest::newRow("one") << qint64(1048576) << "1";
        QTest::newRow("half") << qint64(1572864) << "1.5";
        QTest::newRow("hundredths") << qint64(3407872) << "3.25";
        QTest::newRow("just below half a hundredth") << qint64(5242) << "0";
        QTest::newRow("just above half a hundredth") << qint64(5243) << "0.01";
        QTest::newRow("rounds up to whole") << qint64(1048576 * 2 - 1000) << "2";
        // 5 GiB does not fit in 32 bits, so the count must stay a qint64 all the way through; it
        // reads 5120.
        QTest::newRow("beyond 4 GiB") << qint64(5) * 1024 * 1048576 << "5120";
    }

    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(UpdateRules::fMegabytes(bytes), text);
    }
};

KYV_CORE_TEST_MAIN(TestUpdateRules)
#include "tst_updaterules.moc"

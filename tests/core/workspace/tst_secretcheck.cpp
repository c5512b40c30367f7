/*
 * Table-driven check of SecretCheck::accepts: each row pairs a secret with the expected verdict,
 * and the rows sit on the boundary between three and four characters, counted as characters rather
 * than UTF-16 units.
 */
#include "CoreTestMain.h"

#include "workspace/SecretCheck.h"

class TestSecretCheck : public QObject
{
    Q_OBJECT

private slots:
    void accepts_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("three") << QStringLiteral("abc") << false;
        QTest::newRow("four") << QStringLiteral("abcd") << true;
        QTest::newRow("sixteen") << QStringLiteral("abcdefghijklmnop") << true;
        // Blanks count like any other character, so four spaces pass.
        QTest::newRow("four blanks") << QStringLiteral("    ") << true;
        // Characters outside the Basic Multilingual Plane count once each.
        QTest::newRow("three emoji, six UTF-16 units")
            << QStringLiteral("\U0001F600\U0001F600\U0001F600") << false;
        QTest::newRow("four emoji")
            << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600") << true;
        // Letters from the Latin-1 range are one unit each, so these are three characters and fail
        // like "abc".
        QTest::newRow("three accented letters") << QStringLiteral("\u00E9\u00E8\u00EA") << false;
    }

    void accepts()
    {
        QFETCH(QString, secret);
        QFETCH(bool, accepted);
        QCOMPARE(SecretCheck::accepts(secret), accepted);
    }
};

KYV_CORE_TEST_MAIN(TestSecretCheck)
#include "tst_secretcheck.moc"

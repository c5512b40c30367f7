/*
 * Checks which platform codes make SpeechRefusal::refusalOn return its refusal text. Only an exact
 * "L" refuses; every other code, including an empty one, gives an empty string, which means speech
 * goes ahead.
 */
#include "CoreTestMain.h"

#include "shell/SpeechRefusal.h"

class TestSpeechRefusal : public QObject
{
    Q_OBJECT

private slots:
    void refusalOn_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("Sorry: Speech is Not Supported on Linux ...");
        QTest::newRow("L refuses") << QStringLiteral("L") << refused;
        QTest::newRow("M speaks") << QStringLiteral("M") << QString();
        // Platform codes compare exactly, as everywhere in the program.
        QTest::newRow("lower-case l speaks") << QStringLiteral("l") << QString();
        QTest::newRow("L with a blank speaks") << QStringLiteral("L ") << QString();
        // An empty code is not "L", so it gets no refusal either.
        QTest::newRow("no platform speaks") << QString() << QString();
    }

    void refusalOn()
    {
        QFETCH(QString, platform);
        QFETCH(QString, refusal);
        QCOMPARE(SpeechRefusal::refusalOn(platform), refusal);
    }
};

KYV_CORE_TEST_MAIN(TestSpeechRefusal)
#include "tst_speechrefusal.moc"

/*
 * Tests the escaping Logging applies to log text: withControlsEscaped rewrites each control
 * character as a backslash, x and two hex digits and leaves printable text alone. The second test
 * records through kyvtest::LogRecorder after calling escapeControlCharacters twice, and checks
 * that a message from each category arrives exactly once, escaped.
 */
#include "CoreTestMain.h"
#include "LogRecorder.h"

#include "shell/Logging.h"

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreWrittenAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        // C0 controls, DEL and C1 controls all take the same two-digit hex form; tab, line end and
        // return get no short forms.
        QTest::newRow("title and clear screen")
            << QStringLiteral("/d/\x1b]0;TITLE\x07\x1b[2J.kyvEnc")
            << QStringLiteral("/d/\\x1b]0;TITLE\\x07\\x1b[2J.kyvEnc");
        QTest::newRow("tab, line end, return")
            << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\\x09b\\x0ac\\x0dd");
        QTest::newRow("NUL and US")
            << QString(QStringLiteral("a\x1f")).append(QChar(0)) << QStringLiteral("a\\x1f\\x00");
        QTest::newRow("DEL") << QStringLiteral("a\x7f") << QStringLiteral("a\\x7f");
        // U+009B and U+009F, the last C1 control, come out as \x9b and \x9f.
        QTest::newRow("C1: CSI and the last one")
            << QStringLiteral("\u009b2J\u009f") << QStringLiteral("\\x9b2J\\x9f");
        // A no-break space, non-ASCII letters, a character outside the BMP and an already literal
        // backslash-x sequence all pass through unchanged.
        QTest::newRow("printable text stays") << QStringLiteral("~ \u00a0é密\U0001F600\\x1b")
                                              << QStringLiteral("~ \u00a0é密\U0001F600\\x1b");
    }

    void controlsAreWrittenAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(Logging::withControlsEscaped(text), logged);
    }

    // Each category, the boxes log too, reaches the handler installed before with its
    // controls written as text; installed twice, a message still arrives once.
    void everyCategoryIsEscaped_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("kyvdecrypt") << QStringLiteral("kyvdecrypt");
        QTest::newRow("kyvdecrypt.boxes") << QStringLiteral("kyvdecrypt.boxes");
    }

    void everyCategoryIsEscaped()
    {
        QFETCH(QString, category);
        // The recorder takes the category as bytes; the data rows hold only ASCII names, so
        // toLatin1 loses nothing.
        const QByteArray name = category.toLatin1();
        // Recorded below the handler: the recorder sees what the log would write. Its end
        // puts the handler before it back, so this case leaves no escaping behind.
        const kyvtest::LogRecorder log(name.constData());
        // The second call checks that installing again adds no second escaping or delivery: the
        // comparison below expects exactly one message.
        Logging::escapeControlCharacters();
        Logging::escapeControlCharacters();
        const QString path = QStringLiteral("/d/\x1b[2J\tx");
        // noquote keeps QDebug from quoting the strings, so the message holds the raw control
        // characters and only the installed handler escapes them.
        if (category == QStringLiteral("kyvdecrypt"))
            qCWarning(lcKyvDecrypt).noquote() << "Decrypting" << path << "failed:"
                                              << "reason";
        else
            qCInfo(lcKyvDecryptBoxes).noquote() << "WARNING:"
                                                << "Line 1\nLine 2" << path;
        const QString expected = category == QStringLiteral("kyvdecrypt")
                                     ? QStringLiteral("Decrypting /d/\\x1b[2J\\x09x failed: reason")
                                     : QStringLiteral(
                                         "WARNING: Line 1\\x0aLine 2 /d/\\x1b[2J\\x09x");
        QCOMPARE(log.messages(), QStringList{expected});
    }
};

KYV_CORE_TEST_MAIN(TestLogging)
#include "tst_logging.moc"

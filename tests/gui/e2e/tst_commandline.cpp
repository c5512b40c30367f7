#include "BuiltProgram.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

constexpr int limitMs = 30000;
const QString secret = QStringLiteral("e2e-Secret");
const QString promptTitle = QStringLiteral("KyvDecrypt: Decrypt");
const QString mainTitle = QStringLiteral("KyvDecrypt");
const QString warning1002 = QStringLiteral(
    "Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...");
const QString escapesName = QStringLiteral("\x1b]0;TITLE\x07\x1b[2J\t\n\u009b2J\x7f");
const QString escapesLogged = QStringLiteral("\\x1b]0;TITLE\\x07\\x1b[2J\\x09\\x0a\\x9b2J\\x7f");

// Control characters on standard error other than the line ends.
QString rawControls(const QString &errors)
{
    QString found;
    for (const QChar c : errors) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n') || (u >= 0x7F && u <= 0x9F))
            found += QStringLiteral("U+%1 ").arg(u, 4, 16, QLatin1Char('0'));
    }
    return found;
}

} // namespace

// A document that cannot be read as a file, opened from the desktop: the prompt asks for
// the secret as for any document, and Continue tells why nothing was decrypted; the
// same when the launch hands the document to a program that runs already. Nothing ever
// opens a pipe or a device, or waits on one.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void unreadableDocumentShowsTheWarning_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("handedOver");
        const struct
        {
            const char *row;
            QString document;
        } documents[] = {
            {"a folder", QStringLiteral("folder")},
            // A terminal that shows the log would set its title and clear the screen.
            {"a folder named with escapes", escapesName},
            {"missing, named relative", QStringLiteral("missing.kyvEnc")},
            {"a pipe", QStringLiteral("pipe.kyvEnc")},
            {"a device", QStringLiteral("/dev/null")},
            {"mode 000", QStringLiteral("locked.kyvEnc")},
        };
        for (const auto &entry : documents) {
            QTest::addRow("%s, first launch", entry.row) << entry.document << false;
            QTest::addRow("%s, handed over", entry.row) << entry.document << true;
        }
    }

    void unreadableDocumentShowsTheWarning()
    {
        QFETCH(QString, document);
        QFETCH(bool, handedOver);
        // Root reads a file of mode 000: such a launch runs as another user.
        const bool locked = document == QStringLiteral("locked.kyvEnc");
        const std::optional<kyvtest::OtherUser> as = locked ? kyvtest::otherUser() : std::nullopt;
        QVERIFY2(!locked || ::geteuid() != 0 || as,
                 "cannot start a program as a user other than root");

        kyvtest::ProgramHome home(as);
        QVERIFY(home.isValid());
        const QString files = home.filePath(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(files + QStringLiteral("/folder")));
        QVERIFY(QDir().mkpath(files + QLatin1Char('/') + escapesName));
        QVERIFY(kyvtest::makePipe(files + QStringLiteral("/pipe.kyvEnc")));
        QVERIFY(kyvtest::writeFile(files + QStringLiteral("/locked.kyvEnc"), QByteArray(300, '*')));
        QVERIFY(home.handOverToOwner());
        QVERIFY(QFile::setPermissions(files + QStringLiteral("/locked.kyvEnc"), {}));

        kyvtest::BuiltProgram program;
        kyvtest::BuiltProgram launch;
        launch.process().setWorkingDirectory(files);
        if (handedOver) {
            QVERIFY(program.start(home.environment(), {}, as));
            QVERIFY2(program.waitForShownTitles({mainTitle}, limitMs),
                     "the main window did not appear");
            QVERIFY(launch.start(home.environment(), {document}, as));
            QVERIFY2(launch.endsCleanly(limitMs),
                     "the launch did not hand its document over and end");
        } else {
            program.process().setWorkingDirectory(files);
            QVERIFY(program.start(home.environment(), {document}, as));
        }

        const QString prompt = program.waitForWindow(promptTitle, limitMs);
        QVERIFY2(!prompt.isEmpty(), "the secret prompt did not appear");
        QVERIFY2(program.waitForShownTitles({promptTitle}, limitMs), "the main window did not go");
        QVERIFY(kyvtest::typeSecretAndContinue(program, prompt, secret));

        QVERIFY2(QTest::qWaitFor([&] { return program.shownWindows().size() == 2; }, limitMs),
                 "no box came up");
        QTRY_COMPARE_WITH_TIMEOUT(program.errors().count(QStringLiteral("kyvdecrypt.boxes: ")), 1,
                                  limitMs);
        QVERIFY2(program.errors().contains(
                     kyvtest::shownBox(QStringLiteral("WARNING:"), warning1002)),
                 qPrintable(program.errors()));
        // The log names the document with its control characters written as text.
        if (document == escapesName)
            QVERIFY2(program.errors().contains(escapesLogged + QStringLiteral(" failed: ")),
                     qPrintable(program.errors()));
        for (const QString &window : program.shownWindows()) {
            if (window != prompt)
                QVERIFY(program.keys(window, {QStringLiteral("key"), QStringLiteral("Return")}));
        }
        // The prompt stays for another try or for Cancel: nothing runs unseen.
        QVERIFY2(program.waitForShownTitles({promptTitle}, limitMs),
                 "the prompt did not stay alone on screen");

        // From the field past the default button to Cancel, which the space bar presses.
        QVERIFY(program.keys(prompt, {QStringLiteral("key"), QStringLiteral("Tab"),
                                      QStringLiteral("Tab"), QStringLiteral("space")}));
        QVERIFY2(program.endsCleanly(limitMs), "the program did not end after Cancel");
        QCOMPARE(kyvtest::entries(home.desktop()), QStringList());
        QCOMPARE(rawControls(program.errors() + (handedOver ? launch.errors() : QString())),
                 QString());
    }

    // Qt names the display or platform it was given while the application object is made:
    // one with escapes, where nothing can start, is logged with its controls written as text.
    void environmentWithEscapesIsLoggedAsText_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("logged");
        QTest::newRow("DISPLAY") << QStringLiteral("DISPLAY")
                                 << QStringLiteral(":97\x1b[31mX\x07\x7f\u009b")
                                 << QStringLiteral(":97\\x1b[31mX\\x07\\x7f\\x9b");
        // Qt takes this one as Latin-1: a C1 control in UTF-8 would reach the log as two
        // characters, so the display's row holds it.
        QTest::newRow("QT_QPA_PLATFORM")
            << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("kyv\x1b[31m\x07\x7f")
            << QStringLiteral("kyv\\x1b[31m\\x07\\x7f");
    }

    void environmentWithEscapesIsLoggedAsText()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, logged);
        kyvtest::ProgramHome home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = home.environment();
        environment.insert(variable, value);
        kyvtest::BuiltProgram program;
        QVERIFY(program.start(environment, {}));
        QVERIFY2(program.waitForEnd(limitMs), "the program started without a display");
        const QString errors = program.errors();
        QVERIFY2(errors.contains(logged), qPrintable(errors));
        QCOMPARE(rawControls(errors), QString());
    }
};

KYV_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

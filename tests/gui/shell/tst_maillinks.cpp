/*
 * Tests how mail links are built and opened. Each test drives functions in mCodebaseStd while a
 * kyvtest::UrlRecorder catches the URLs they hand over for one scheme and a kyvtest::LogRecorder
 * catches what they log. The platform letter and program version are shared globals in
 * mCodeBaseGlv and mProgramInfo, so every test starts from a reset and then sets the platform it
 * needs.
 */
#include "LogRecorder.h"
#include "TestMain.h"
#include "UrlRecorder.h"

#include "shell/MailLinks.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"

#include <QTemporaryDir>
#include <QUrl>

class TestMailLinks : public QObject
{
    Q_OBJECT

private slots:
    // Resets the shared globals before each test, so a platform set by one row cannot carry into
    // the next.
    void init() { mCodeBaseGlv::resetAll(); }

    void addressNamesProgramPlatformAndVersion_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("support");
        QTest::addColumn<QString>("localPart");
        const QString version = mProgramInfo::GETpProgramVersion();
        // The expected local parts are built from this version string. For example, version 1.2.3
        // on platform M gives "kyvdecrypt.m-1.2.3-feedback".
        QCOMPARE(version, QStringLiteral("%1.%2.%3")
                              .arg(KYV_VERSION_MAJOR)
                              .arg(KYV_VERSION_MINOR)
                              .arg(KYV_VERSION_PATCH));
        QTest::newRow("feedback, Mac OS X build")
            << "M" << false
            << QStringLiteral("kyvdecrypt.m-") + version + QStringLiteral("-feedback");
        QTest::newRow("support, Mac OS X build")
            << "M" << true
            << QStringLiteral("kyvdecrypt.m-") + version + QStringLiteral("-support");
        QTest::newRow("feedback, Linux build")
            << "L" << false
            << QStringLiteral("kyvdecrypt.l-") + version + QStringLiteral("-feedback");
        // An unset platform leaves nothing between the dot and the dash, and the address is still
        // produced.
        QTest::newRow("platform never set")
            << "" << true << QStringLiteral("kyvdecrypt.-") + version + QStringLiteral("-support");
    }

    void addressNamesProgramPlatformAndVersion()
    {
        QFETCH(QString, platform);
        QFETCH(bool, support);
        QFETCH(QString, localPart);
        mCodeBaseGlv::SETpPlatform(platform);
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));

        // Called twice so the test can check that a second request yields the very same link.
        support ? mCodebaseStd::sEmailSupport() : mCodebaseStd::sSendFeedback();
        support ? mCodebaseStd::sEmailSupport() : mCodebaseStd::sSendFeedback();

        QCOMPARE(mail.urls.size(), 2);
        const QString link = mail.urls.first().toString();
        QCOMPARE(link,
                 QStringLiteral("mailto:") + localPart + QStringLiteral("@kyvan.example.com"));
        // The whole link must be lower case, which is why platform "M" appears as "m".
        QCOMPARE(link, link.toLower());
        // No query part: no subject or body is attached to the address.
        QVERIFY(!link.contains(QLatin1Char('?')));
        QCOMPARE(mail.urls.last(), mail.urls.first());
    }

    void bothAddressesShareTheMakersDomain()
    {
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        mCodebaseStd::sSendFeedback();
        mCodebaseStd::sEmailSupport();
        QCOMPARE(mail.urls.size(), 2);
        const QString domain = QLatin1Char('@') + mCodebaseStd::fMakerMailDomain();
        QVERIFY(mail.urls.at(0).toString().endsWith(domain));
        QVERIFY(mail.urls.at(1).toString().endsWith(domain));
        // Turning "-feedback@" into "-support@" in the first link gives the second, so the two
        // addresses differ in that word only.
        QCOMPARE(mail.urls.at(0).toString().replace(QStringLiteral("-feedback@"),
                                                    QStringLiteral("-support@")),
                 mail.urls.at(1).toString());
    }

    // A link nobody takes is told in the log, by its scheme only: a message link carries
    // the cipher text.
    void linkThatNoProgramTakesIsLogged_data()
    {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("a mail program takes it") << true << QStringList();
        QTest::newRow("no program takes it")
            << false << QStringList{QStringLiteral("No program took the mailto link")};
    }

    void linkThatNoProgramTakesIsLogged()
    {
        QFETCH(bool, handled);
        QFETCH(QStringList, logged);
        const QUrl link(QStringLiteral("mailto:someone@kyvan.example.com?body=QUJD"));
        // With no browser named and nothing to start on the path, the system has no program.
        QTemporaryDir emptyFolder;
        QVERIFY(emptyFolder.isValid());
        // PATH is saved so it can be put back after the system lookup has been starved.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyFolder.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        const kyvtest::LogRecorder log;
        {
            // Only the handled row installs a recorder to take the link as a mail program would.
            // The block ends the recorder before the log is checked.
            std::optional<kyvtest::UrlRecorder> mail;
            if (handled)
                mail.emplace(QStringLiteral("mailto"));
            mCodebaseStd::sOpenLink(link);
        }
        // PATH is restored before the comparison, so a failing QCOMPARE, which returns early, does
        // not leave it pointing at the deleted folder.
        qputenv("PATH", path);
        QCOMPARE(log.messages(), logged);
    }
};

KYV_TEST_MAIN(TestMailLinks)
#include "tst_maillinks.moc"

/*
 * Checks the mailto links that sSendFeedback and sEmailSupport open, caught by a UrlRecorder for
 * the "mailto" scheme instead of reaching a mail program. The address's local part is built from
 * the program name, the platform letter in lower case, the program version and the kind of
 * message; the platform is a global that init resets.
 */
#include "TestMain.h"
#include "UrlRecorder.h"

#include "shell/MailLinks.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"

class TestMailLinks : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a platform set by one row does not
    // carry into the next.
    void init() { mCodeBaseGlv::resetAll(); }

    void addressNamesProgramPlatformAndVersion_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("support");
        QTest::addColumn<QString>("localPart");
        // Checked once while the table is built: a version that differs from the KYV_VERSION_*
        // numbers fails before any row runs.
        const QString version = mProgramInfo::GETpProgramVersion();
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
        // An empty platform still leaves the dot and the dash in place: "kyvdecrypt.-" followed by
        // the version and "-support".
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

        // Called twice so that the last comparison can show a second call builds the very same
        // link.
        support ? mCodebaseStd::sEmailSupport() : mCodebaseStd::sSendFeedback();
        support ? mCodebaseStd::sEmailSupport() : mCodebaseStd::sSendFeedback();

        QCOMPARE(mail.urls.size(), 2);
        const QString link = mail.urls.first().toString();
        QCOMPARE(link,
                 QStringLiteral("mailto:") + localPart + QStringLiteral("@kyvan.example.com"));
        // The upper-case platform letters "M" and "L" must come out in lower case.
        QCOMPARE(link, link.toLower());
        // The link carries no query part such as a subject or body.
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
        // Swapping the kind in the first address must give exactly the second, so the two differ
        // in nothing else.
        QCOMPARE(mail.urls.at(0).toString().replace(QStringLiteral("-feedback@"),
                                                    QStringLiteral("-support@")),
                 mail.urls.at(1).toString());
    }
};

KYV_TEST_MAIN(TestMailLinks)
#include "tst_maillinks.moc"

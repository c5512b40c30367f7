/*
 * Tests the update check run by mCodebaseStd::sCheckForUpdates against a local HTTP server that
 * stands in for the update site. Each test serves a page at pagePath and runs the check with
 * showIfNone true, as from the menu, or false, as at start-up. It then compares the boxes recorded
 * by the scripted dialog backend, the log lines and the server's request list with what that page
 * should produce. init gives each test a fresh server and clears the recorded dialogs and global
 * state. cleanup closes any download window, flushes deferred deletes and restores the default
 * base address.
 */
#include "LocalHttpServer.h"
#include "LogRecorder.h"
#include "ShownDialog.h"
#include "TestMain.h"
#include "UpdatePages.h"

#include "shell/UpdateCheck.h"
#include "shell/cAutoUpdate.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Folders.h"
#include "shell/platform/HTTPSocket.h"
#include "shell/wAutoUpdate.h"

#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>

namespace {

// The path the check requests under the base address; every served page and every expected request
// uses it.
const QString pagePath = kyvtest::updatePagePath();
// Port 1 on the loopback address, used only where the offer is declined or never accepted, so
// nothing ever fetches it.
const QString anyUrl = QStringLiteral("http://127.0.0.1:1/u.zip");

QByteArray pageOffering(const QString &version)
{
    // The page offers version with anyUrl as its download address.
    return kyvtest::updatePage(version, anyUrl);
}

// The one line the log holds about the page fetch, whatever its address.
QRegularExpression fetchLine(const QString &rest)
{
    // Matches "Update page", then one run of non-blank characters for the address before the path,
    // then the escaped path, a space and rest. rest stays a pattern, so "not fetched: .*refused.*"
    // accepts any refusal wording, and the anchors make it match only whole lines.
    return QRegularExpression(QStringLiteral("^Update page \\S+")
                              + QRegularExpression::escape(pagePath) + QLatin1Char(' ') + rest
                              + QLatin1Char('$'));
}

// The boxes shown so far, each as the boxes log gives it: its headline, then its text.
QStringList shownBoxes()
{
    // Headline and explanation are joined by one space, the form that outcome compares with the
    // kyvdecrypt.boxes log.
    QStringList boxes;
    for (const DialogBackend::Message &message : kyvtest::dialogs().messages)
        boxes.append(message.headline + QLatin1Char(' ') + message.explanation);
    return boxes;
}

} // namespace

// The page fetch, the outcome of its version against the program's, and the three boxes.
class TestUpdate : public QObject
{
    Q_OBJECT

    kyvtest::LocalHttpServer *server = nullptr;
    // The parent passed to every check; comparing message.within with it tells boxes attached to
    // this widget from free-standing ones.
    QWidget *owner = nullptr;

private slots:
    void initTestCase()
    {
        // Created once for the whole case and deleted in cleanupTestCase.
        owner = new QWidget;
        owner->setObjectName(QStringLiteral("owner"));
    }

    void cleanupTestCase() { delete owner; }

    void init()
    {
        // Recorded messages and scripted answers from the previous test are dropped so that counts
        // start at zero.
        kyvtest::dialogs().clear();
        // Clears what mCodeBaseGlv holds, so no state set by an earlier test carries over.
        mCodeBaseGlv::resetAll();
        server = new kyvtest::LocalHttpServer;
        // Points the check at this test's server, so the page request lands where server->requests
        // can see it.
        cAutoUpdate::sSetBaseAddress(server->url(QStringLiteral("/autoupdate/")));
    }

    void cleanup()
    {
        // An accepted offer leaves the download window open; it must go before the server it may
        // still be talking to is deleted.
        if (wAutoUpdate *window = wAutoUpdate::openWindow())
            window->close();
        // Runs pending deleteLater requests now, so objects scheduled for deletion by the close
        // are gone before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cAutoUpdate::sSetBaseAddress(QString());
        delete server;
        server = nullptr;
    }

    void baseAddressIsTheMakersServer()
    {
        // An empty address makes fBaseAddress fall back to its built-in default, which is the
        // address checked below.
        cAutoUpdate::sSetBaseAddress(QString());
        const QUrl base(cAutoUpdate::fBaseAddress());
        QCOMPARE(base.scheme(), QStringLiteral("https"));
        QVERIFY(base.host().endsWith(QStringLiteral(".example.com")));
        QCOMPARE(base.path(), QStringLiteral("/autoupdate/"));
    }

    // Each row holds the page body, the HTTP status, showIfNone, the expected box ("latest",
    // "offer", "unavailable", or empty for none) and the expected tail of the fetch log line,
    // empty when nothing should be logged.
    void outcome_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("showIfNone");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logged");

        // The page offers exactly the program's own version, so no offer should follow.
        const QByteArray same = pageOffering(mProgramInfo::GETpProgramVersion());
        const QByteArray older = pageOffering(QStringLiteral("1.99.99"));
        const QByteArray newer = pageOffering(kyvtest::newerVersion());
        // Compared as texts this would sort before the program's version.
        const QByteArray newerByNumber = pageOffering(QStringLiteral("%1.%2.10")
                                                          .arg(mProgramInfo::majorVersion())
                                                          .arg(mProgramInfo::minorVersion()));
        // An empty string means no log line is expected for that row.
        const QString none;
        // With the same version, the menu says the latest version is installed, and start-up stays
        // silent.
        QTest::newRow("same version, menu") << same << 200 << true << "latest" << none;
        QTest::newRow("same version, start-up") << same << 200 << false << "" << none;
        // An older version is treated like the same one: no offer, only the "latest" box.
        QTest::newRow("older version, menu") << older << 200 << true << "latest" << none;
        QTest::newRow("newer version, menu") << newer << 200 << true << "offer" << none;
        QTest::newRow("newer version, start-up") << newer << 200 << false << "offer" << none;
        QTest::newRow("newer by number") << newerByNumber << 200 << false << "offer" << none;
        // A page whose version is empty counts as unavailable: the menu shows a box, start-up
        // shows nothing.
        QTest::newRow("empty version, menu")
            << pageOffering(QString()) << 200 << true << "unavailable" << none;
        QTest::newRow("empty version, start-up")
            << pageOffering(QString()) << 200 << false << "" << none;
        // "gone" holds no version element, so the 404 answer both logs its status and leads to the
        // unavailable box.
        QTest::newRow("no page, menu") << QByteArray("gone") << 404 << true << "unavailable"
                                       << QStringLiteral("answered with HTTP status 404");
        // The status is not looked at: the body of whatever answer arrives counts.
        QTest::newRow("page in an error answer")
            << newer << 500 << false << "offer" << QStringLiteral("answered with HTTP status 500");
    }

    void outcome()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, status);
        QFETCH(bool, showIfNone);
        QFETCH(QString, box);
        QFETCH(QString, logged);
        // The server answers pagePath with this status and body.
        server->serve(pagePath, status, page);
        // The scripted "no" declines any offer, so neither a save dialog nor a download follows;
        // rows without an offer never use it.
        kyvtest::dialogs().nextMessageAnswers = {false};

        // The second recorder is given the kyvdecrypt.boxes category, which is what its messages
        // are compared with below.
        kyvtest::LogRecorder log;
        const kyvtest::LogRecorder boxes("kyvdecrypt.boxes");
        // The checks below follow the call with no waiting, so sCheckForUpdates has fetched the
        // page and shown any box by the time it returns.
        mCodebaseStd::sCheckForUpdates(showIfNone, owner);

        // Whoever helps the user reads in the log every box the user saw.
        QCOMPARE(boxes.messages(), shownBoxes());
        // An error answer is logged once, and its page is still read.
        QCOMPARE(log.messages().size(), logged.isEmpty() ? 0 : 1);
        // The one logged line must name the fetch and end with the status text, e.g. "answered
        // with HTTP status 404".
        if (!logged.isEmpty())
            QCOMPARE(log.count(fetchLine(logged)), 1);

        // Exactly one request, the page, proves that the check fetches once and that no archive
        // download began.
        QCOMPARE(server->requests, QStringList{pagePath});
        const auto &messages = kyvtest::dialogs().messages;
        // Rows with no box are the silent start-up cases.
        if (box.isEmpty()) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages.size(), 1);
        const auto message = messages.first();
        // Every box in these rows, the offer included, carries the Stop icon.
        QCOMPARE(message.icon, DialogBackend::Icon::Stop);
        // The offer's headline has two spaces before the version, and the offer is not attached to
        // owner.
        if (box == QLatin1String("offer")) {
            QVERIFY(message.headline.startsWith(QStringLiteral("Version Available:  ")));
            QCOMPARE(message.actionCaption, QStringLiteral("Download Now"));
            QCOMPARE(message.cancelCaption, QStringLiteral("Cancel"));
            QCOMPARE(message.within, nullptr);
        } else {
            // The "latest" and "unavailable" boxes share a headline prefix and a single Close
            // button, and are attached to owner.
            const bool latest = box == QLatin1String("latest");
            QCOMPARE(message.headline,
                     QStringLiteral("Version Download for KYVDECRYPT_OSX\n")
                         + (latest ? QStringLiteral("You Currently Have the Latest Version ...")
                                   : QStringLiteral("Currently Unavailable ...")));
            QCOMPARE(message.explanation,
                     latest ? QStringLiteral("Please Try Again at a Later Date ...")
                            : QStringLiteral("Please Try Again Later ..."));
            QCOMPARE(message.actionCaption, QStringLiteral("Close"));
            QVERIFY(message.cancelCaption.isEmpty());
            QCOMPARE(message.within, owner);
        }
        // No save location was asked for, because the offer was declined or never made.
        QVERIFY(kyvtest::dialogs().saveCaptions.isEmpty());
        // No download window may be open after a declined or absent offer.
        QVERIFY(!wAutoUpdate::openWindow());
    }

    void unreachableServer_data()
    {
        QTest::addColumn<bool>("showIfNone");
        QTest::newRow("start-up") << false;
        QTest::newRow("menu") << true;
    }

    void unreachableServer()
    {
        QFETCH(bool, showIfNone);
        // closedPort has no listener, so the connection is refused at once instead of timing out.
        cAutoUpdate::sSetBaseAddress(QStringLiteral("http://127.0.0.1:%1/autoupdate/")
                                         .arg(kyvtest::LocalHttpServer::closedPort()));
        kyvtest::LogRecorder log;
        mCodebaseStd::sCheckForUpdates(showIfNone, owner);
        // Told whether or not a box is shown, once.
        QCOMPARE(log.messages().size(), 1);
        // On failure the whole log is printed, because the refusal wording comes from the system
        // and can vary.
        QVERIFY2(log.count(fetchLine(QStringLiteral("not fetched: .*refused.*"))) == 1,
                 qPrintable(log.messages().join(QLatin1Char('\n'))));
        const auto &messages = kyvtest::dialogs().messages;
        // At start-up a failed fetch is only logged, never shown.
        if (!showIfNone) {
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(messages.size(), 1);
        // From the menu the failure shows the unavailable box, attached to owner.
        QCOMPARE(messages.first().headline,
                 QStringLiteral("Version Download for KYVDECRYPT_OSX\nCurrently Unavailable ..."));
        QCOMPARE(messages.first().within, owner);
    }

    void silentServerEndsAtTheTimeLimit()
    {
        // The server takes the request and never answers, so the check must end by its own time
        // limit, given as 5 s in the logged line.
        server->ignore(pagePath);
        kyvtest::LogRecorder log;
        mCodebaseStd::sCheckForUpdates(true, owner);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.count(fetchLine(QStringLiteral("not fetched: No answer within 5 s"))), 1);
        QCOMPARE(server->requests, QStringList{pagePath});
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        QVERIFY(kyvtest::dialogs().messages.first().headline.endsWith(
            QStringLiteral("Currently Unavailable ...")));
    }

    // Each row places the page's elements at offset `at` in a much larger page; an offer is
    // expected only while the whole version element lies within the first PageByteLimit bytes.
    void pageIsReadUpToItsBound_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QString>("box");
        const qint64 bound = HTTPSocket::PageByteLimit;
        const QByteArray elements = pageOffering(kyvtest::newerVersion());
        // Offset just past "</version>": sizeof counts the terminating NUL, hence the -1. If the
        // tag starts at 40, versionEnd is 50.
        const qint64 versionEnd = elements.indexOf("</version>") + qint64(sizeof "</version>") - 1;
        QTest::newRow("elements first") << qint64(0) << "offer";
        // The elements end exactly on the last byte inside the bound.
        QTest::newRow("elements end at the bound") << bound - elements.size() << "offer";
        // The elements start at bound - versionEnd + 1, so the version ends at bound + 1 and its
        // closing '>' is the first byte past the bound.
        QTest::newRow("version cut by the bound") << bound - versionEnd + 1 << "unavailable";
        // The elements start at the bound, so none of their bytes are read.
        QTest::newRow("elements past the bound") << bound << "unavailable";
    }

    void pageIsReadUpToItsBound()
    {
        QFETCH(qint64, at);
        QFETCH(QString, box);
        // Far larger than the bound; the elements stand at `at` in plain filler.
        QByteArray page(16 * HTTPSocket::PageByteLimit, '.');
        // The same elements as in the data rows, so the offsets computed there line up.
        const QByteArray elements = pageOffering(kyvtest::newerVersion());
        // replace overwrites filler of the same length, so the page keeps its size, as the next
        // line checks.
        page.replace(at, elements.size(), elements);
        QCOMPARE(page.size(), 16 * HTTPSocket::PageByteLimit);
        server->serve(pagePath, 200, page);
        // The offer, when it comes, is declined so that no download starts.
        kyvtest::dialogs().nextMessageAnswers = {false};

        mCodebaseStd::sCheckForUpdates(true, owner);

        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        const QString headline = kyvtest::dialogs().messages.first().headline;
        // The offer's headline carries the exact newer version.
        if (box == QLatin1String("offer"))
            QCOMPARE(headline, QStringLiteral("Version Available:  ") + kyvtest::newerVersion());
        else
            QVERIFY2(headline.endsWith(QStringLiteral("Currently Unavailable ...")),
                     qPrintable(headline));
    }

    void elementsAreTakenAsWritten()
    {
        // Any order, values over several lines with their blanks, a second version ignored.
        const QByteArray page =
            QStringLiteral("<html>\n<description>  Faster files.\nFewer clicks.  </description>\n"
                           "<p><name> KyvDecrypt Next </name></p><url>%1</url>\n"
                           "<version>%2</version>\n<version>1.0.0</version>\n</html>")
                .arg(server->url(QStringLiteral("/u.zip")), kyvtest::newerVersion())
                .toUtf8();
        // The page differs from the usual helper page in element order, blanks and line breaks.
        server->serve(pagePath, 200, page);
        kyvtest::dialogs().nextMessageAnswers = {false};

        // Start-up mode still shows the offer, because the first version is newer.
        mCodebaseStd::sCheckForUpdates(false, owner);

        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
        const auto offer = kyvtest::dialogs().messages.first();
        QCOMPARE(offer.headline, QStringLiteral("Version Available:  ") + kyvtest::newerVersion());
        // Name and description keep their leading and trailing blanks and their inner line break,
        // and the later version 1.0.0 has no effect on the headline.
        QCOMPARE(offer.explanation, QStringLiteral(" KyvDecrypt Next \nVersion: ")
                                        + kyvtest::newerVersion()
                                        + QStringLiteral("\n\n  Faster files.\nFewer clicks.  "));
        // Declined: nothing asked, nothing fetched.
        QVERIFY(kyvtest::dialogs().saveCaptions.isEmpty());
        // Only the page was requested; the archive address was never fetched.
        QCOMPARE(server->requests, QStringList{pagePath});
        QVERIFY(!wAutoUpdate::openWindow());
    }

    // The offer box shows the page's name and description exactly as the page has them:
    // the no-break space the program keeps before the dots of its own texts is not theirs.
    void offerShowsThePageAsWritten()
    {
        // Both texts hold plain "..." so any rewriting of the dots by the program would show up in
        // the comparison.
        const QString name = QStringLiteral("KyvDecrypt Next ...");
        const QString description = QStringLiteral("Faster files ...\nFewer clicks ... and more");
        server->serve(pagePath, 200,
                      kyvtest::updatePage(kyvtest::newerVersion(), anyUrl, name, description));
        // The real box, as the user reads it; the look declines the offer.
        Dialogs::setBackend(nullptr);
        // Reinstalls the scripted backend when the test leaves, including an early return from a
        // failed QCOMPARE, so later tests still get recorded boxes.
        const auto scripted = qScopeGuard([] { Dialogs::setBackend(&kyvtest::dialogs()); });
        QString shown;
        // The hook runs when a QMessageBox is shown and reads its informative text through the
        // label's Qt-internal object name.
        kyvtest::whenShown<QMessageBox>([&shown](QMessageBox *box) {
            if (const auto *label = box->findChild<QLabel *>(
                    QStringLiteral("qt_msgbox_informativelabel")))
                shown = label->text();
        });

        mCodebaseStd::sCheckForUpdates(false, owner);

        // The label must hold name and description character for character, with nothing added
        // before their dots.
        QCOMPARE(shown, name + QStringLiteral("\nVersion: ") + kyvtest::newerVersion()
                            + QStringLiteral("\n\n") + description);
        QVERIFY(!wAutoUpdate::openWindow());
    }

    void saveDialogCancelledDownloadsNothing()
    {
        server->serve(pagePath, 200,
                      kyvtest::updatePage(kyvtest::newerVersion(),
                                          server->url(QStringLiteral("/u.zip"))));
        server->serve(QStringLiteral("/u.zip"), 200, "archive");
        // The offer is accepted but no save file is scripted, so the save dialog comes back
        // without a choice.
        kyvtest::dialogs().nextMessageAnswers = {true};

        mCodebaseStd::sCheckForUpdates(true, owner);

        // The save dialog is asked once, with this caption and a suggested file on the desktop.
        QCOMPARE(kyvtest::dialogs().saveCaptions,
                 QStringList{QStringLiteral("Select the Save Location")});
        QCOMPARE(kyvtest::dialogs().saveSuggestions,
                 QStringList{Folders::desktop() + QStringLiteral("/KyvDecrypt_osx.zip")});
        QVERIFY(!wAutoUpdate::openWindow());
        // Only the page was fetched; without a chosen file the archive is never requested.
        QCOMPARE(server->requests, QStringList{pagePath});
    }
};

KYV_TEST_MAIN(TestUpdate)
#include "tst_update.moc"

/*
 * Tests the download that follows an accepted offer, and the wAutoUpdate window that shows its
 * progress. The local server can send bodies in held-back pieces, redirect, stay silent, drop a
 * connection or finish on demand. acceptOffer runs the menu check with a scripted "yes" and a
 * scripted save file, after which the window opened by the check is inspected through its public
 * widgets. Each test gets a fresh temporary folder and server. cleanup closes the window, flushes
 * deferred deletes, and restores the default base address and stall limit.
 */
#include "LocalHttpServer.h"
#include "TestMain.h"
#include "UpdatePages.h"
#include "WriteFaults.h"

#include "shell/UpdateCheck.h"
#include "shell/cAutoUpdate.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/platform/HTTPSocket.h"
#include "shell/wAutoUpdate.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// An archive body whose bytes differ from place to place.
QByteArray archive(qint64 size)
{
    // Left unfilled because the loop sets every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Counts every top-level wAutoUpdate, hidden ones included, so a leftover or second window shows
// up even when openWindow reports none.
int downloadWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<wAutoUpdate *>(widget) ? 1 : 0;
    return count;
}

} // namespace

// The download of an offered version and the download window.
class TestUpdateDownload : public QObject
{
    Q_OBJECT

    kyvtest::LocalHttpServer *server = nullptr;
    // A fresh temporary folder for each test, deleted with its contents in cleanup.
    QTemporaryDir *folder = nullptr;
    QWidget *owner = nullptr;

    QString target() const { return folder->filePath(QStringLiteral("update.zip")); }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so a leftover partial file whose name starts with a dot
        // still counts.
        return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Runs the menu command against a page that offers url, accepting the offer
    // and choosing file.
    void acceptOffer(const QString &url, const QString &file,
                     const QString &name = QStringLiteral("KyvDecrypt Next"))
    {
        // name becomes the download window's title, which tests read from stTitle.
        server->serve(kyvtest::updatePagePath(), 200,
                      kyvtest::updatePage(kyvtest::newerVersion(), url, name));
        // The first box is answered "yes" and the save dialog returns file, so the download starts
        // into it.
        kyvtest::dialogs().nextMessageAnswers = {true};
        kyvtest::dialogs().nextSaveFiles = {file};
        mCodebaseStd::sCheckForUpdates(true, owner);
    }

private slots:
    void initTestCase() { owner = new QWidget; }

    void cleanupTestCase() { delete owner; }

    void init()
    {
        kyvtest::dialogs().clear();
        mCodeBaseGlv::resetAll();
        folder = new QTemporaryDir;
        server = new kyvtest::LocalHttpServer;
        cAutoUpdate::sSetBaseAddress(server->url(QStringLiteral("/autoupdate/")));
    }

    void cleanup()
    {
        if (wAutoUpdate *window = wAutoUpdate::openWindow())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cAutoUpdate::sSetBaseAddress(QString());
        // Some tests lower the stall limit to 1000 ms; the default is restored so it does not leak
        // into later tests.
        HTTPSocket::setStallLimit(HTTPSocket::StallLimitMs);
        delete server;
        delete folder;
    }

    // The cancel button's height depends on the platform code: 20 for "M", 30 for "L".
    void windowLayout_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("cancelHeight");
        QTest::newRow("M") << "M" << 20;
        QTest::newRow("L") << "L" << 30;
    }

    void windowLayout()
    {
        QFETCH(QString, platform);
        QFETCH(int, cancelHeight);
        // Set before instance() creates the window, whose layout depends on it.
        mCodeBaseGlv::SETpPlatform(platform);
        // instance() shows the window; calling it again returns the same one, so there is never a
        // second.
        wAutoUpdate *window = wAutoUpdate::instance();
        QCOMPARE(wAutoUpdate::instance(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Downloading ..."));
        QCOMPARE(window->size(), QSize(400, 160));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Retried because the geometry may only settle once pending layout events have run.
        QTRY_COMPARE(window->btnCancel->geometry(), QRect(300, 124, 80, cancelHeight));
        QCOMPARE(window->pbDownload->geometry(), QRect(20, 70, 360, 20));
        QCOMPARE(window->stTitle->geometry(), QRect(20, 38, 360, 20));
        QCOMPARE(window->stProgress->geometry(), QRect(20, 92, 360, 20));
        QVERIFY(window->stTitle->font().bold());
        QCOMPARE(window->stProgress->font().pointSize(), 10);
        QCOMPARE(window->btnCancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!window->btnCancel->isDefault());
    }

    void fullDownloadShowsProgressThenCloses()
    {
        // 3407872 bytes is 3.25 × 1048576; the server sends 1572864 (1.5 × 1048576) and holds back
        // the rest.
        const QByteArray body = archive(3407872);
        server->serveSlowly(QStringLiteral("/u.zip"), body, 1572864);
        acceptOffer(server->url(QStringLiteral("/u.zip")), target());

        wAutoUpdate *window = wAutoUpdate::openWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->stTitle->text(), QStringLiteral("KyvDecrypt Next"));
        // The two sizes are printed differently, "1.5MB" without a space and "3.25 MB" with one,
        // and this exact text is required.
        QTRY_COMPARE(window->stProgress->text(), QStringLiteral("1.5MB of 3.25 MB"));
        // The bar's maximum is the full body size and its value the bytes received so far.
        QCOMPARE(window->pbDownload->maximum(), 3407872);
        QCOMPARE(window->pbDownload->value(), 1572864);
        // While the download runs, nothing exists at the chosen path yet.
        QVERIFY(!QFile::exists(target()));

        // The rest is sent; on success the window closes by itself.
        server->finish(QStringLiteral("/u.zip"));
        QTRY_VERIFY(!wAutoUpdate::openWindow());
        QFile saved(target());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == body);
        // Only the finished file remains, with no temporary or partial files beside it.
        QCOMPARE(filesInFolder(), QStringList{QStringLiteral("update.zip")});
        // The offer is the only box; a successful download shows no further message.
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
    }

    void redirectIsFollowed()
    {
        // The offered address answers with a redirect to /u.zip, which serves the body.
        server->redirect(QStringLiteral("/latest.zip"), server->url(QStringLiteral("/u.zip")));
        server->serve(QStringLiteral("/u.zip"), 200, "archive bytes");
        acceptOffer(server->url(QStringLiteral("/latest.zip")), target());
        QTRY_VERIFY(!wAutoUpdate::openWindow());
        QFile saved(target());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("archive bytes"));
    }

    // Each failure is paired with the title the window must show: the HTTP status for error
    // answers, including a redirect that ends at a missing file, and the listed numbers for the
    // other failures.
    void failedDownloadLeavesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::newRow("not found") << "404"
                                   << "Error: 404";
        QTest::newRow("server error") << "500"
                                      << "Error: 500";
        QTest::newRow("redirect to not found") << "redirect"
                                               << "Error: 404";
        QTest::newRow("cut short") << "cut"
                                   << "Error: 2";
        QTest::newRow("silent after the request") << "silent"
                                                  << "Error: 4";
        QTest::newRow("silent after some data") << "stall"
                                                << "Error: 4";
        QTest::newRow("file address") << "file"
                                      << "Error: 301";
        QTest::newRow("no such folder") << "folder"
                                        << "Error: -1";
    }

    void failedDownloadLeavesNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, title);
        const QString path = QStringLiteral("/u.zip");
        QString url = server->url(path);
        QString file = target();
        if (failure == QLatin1String("404") || failure == QLatin1String("500")) {
            // The error answer carries a body, which must not be saved as the archive.
            server->serve(path, failure.toInt(), "the server's own page");
        } else if (failure == QLatin1String("redirect")) {
            server->redirect(path, server->url(QStringLiteral("/missing.zip")));
        } else if (failure == QLatin1String("cut") || failure == QLatin1String("stall")) {
            // 40000 of 100000 bytes are sent and the rest held back: "cut" drops the connection
            // later, while "stall" just stays silent.
            server->serveSlowly(path, archive(100000), 40000);
        } else if (failure == QLatin1String("silent")) {
            server->ignore(path);
        } else if (failure == QLatin1String("file")) {
            QFile local(folder->filePath(QStringLiteral("local.bin")));
            QVERIFY(local.open(QIODevice::WriteOnly));
            local.write("local bytes");
            local.close();
            // Offers a file: address to a real local file, which must not end up copied to the
            // target.
            url = QUrl::fromLocalFile(local.fileName()).toString();
        } else {
            server->serve(path, 200, "archive bytes");
            // The target lies in a folder that does not exist, so the file cannot be created.
            file = folder->filePath(QStringLiteral("missing/update.zip"));
        }
        const bool stalls = failure == QLatin1String("silent") || failure == QLatin1String("stall");
        // With a 1000 ms limit the stall cases fail in about a second, well within the retry time
        // of QTRY_COMPARE.
        if (stalls)
            HTTPSocket::setStallLimit(1000);
        // Taken before acceptOffer, because the "file" row has already added local.bin.
        const QStringList before = filesInFolder();

        acceptOffer(url, file);
        wAutoUpdate *window = wAutoUpdate::openWindow();
        QVERIFY(window);
        if (failure == QLatin1String("cut")) {
            // The drop waits until the first part has arrived, so the connection is cut mid-body.
            QTRY_COMPARE(window->pbDownload->value(), 40000);
            server->drop(path);
        }
        // A failure keeps the window open with the error as its title instead of closing it.
        QTRY_COMPARE(window->stTitle->text(), title);
        QCOMPARE(wAutoUpdate::openWindow(), window);
        // Neither the target nor any partial file is left behind.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(filesInFolder(), before);
        // A stalled download lets its connection go.
        if (stalls)
            QTRY_VERIFY(!server->isClientConnected(path));
        if (failure == QLatin1String("cut") || failure == QLatin1String("stall")) {
            // The last progress stays on show.
            QCOMPARE(window->pbDownload->value(), 40000);
            QCOMPARE(window->pbDownload->maximum(), 100000);
        }
        // Cancel still closes the window.
        QTest::mouseClick(window->btnCancel, Qt::LeftButton);
        // Checked without waiting: Cancel removes the window at once.
        QVERIFY(!wAutoUpdate::openWindow());
    }

    void slowDownloadThatMovesCompletes()
    {
        // Each piece comes well within the stall limit; the whole takes longer than it.
        HTTPSocket::setStallLimit(1000);
        const QString path = QStringLiteral("/u.zip");
        const QByteArray body = archive(80000);
        // Nothing is sent at first; the timer then adds 10000 bytes every 250 ms, so all 80000
        // take about 2 s, twice the limit, while no gap exceeds 250 ms.
        server->serveSlowly(path, body, 0);
        QTimer trickle;
        connect(&trickle, &QTimer::timeout, this, [this, path] { server->sendMore(path, 10000); });
        trickle.start(250);
        acceptOffer(server->url(path), target());
        QVERIFY(wAutoUpdate::openWindow());

        // Waits up to 20 s until the server has sent the whole body.
        QTRY_COMPARE_WITH_TIMEOUT(server->sent(path), qint64(body.size()), 20000);
        server->finish(path);
        QTRY_VERIFY(!wAutoUpdate::openWindow());
        QFile saved(target());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == body);
    }

    void fullDiskLeavesNothing_data()
    {
        QTest::addColumn<kyvtest::WriteFault>("fault");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("room");
        // Each write fault supplied by forEachWriteFault gets three rows of archive size and room.
        kyvtest::forEachWriteFault([](kyvtest::WriteFault fault, const char *name) {
            const auto row = [&](const char *what, qint64 size, qint64 room) {
                QTest::addRow("%s, %s", name, what) << fault << size << room;
            };
            // With no room, the first write fails; the other rows let part of the archive be
            // written before the fault.
            row("no room, small archive", 13, 0);
            row("room for part of a small archive", 3000, 1000);
            row("room for part of a large archive", 3000000, 1000000);
        });
    }

    void fullDiskLeavesNothing()
    {
        QFETCH(kyvtest::WriteFault, fault);
        QFETCH(qint64, size);
        QFETCH(qint64, room);
        server->serve(QStringLiteral("/u.zip"), 200, archive(size));
        // failing lives to the end of the test, set up with this fault and room; active() must
        // confirm that it took effect.
        kyvtest::FailingWrites failing(fault, room);
        QVERIFY(failing.active());

        acceptOffer(server->url(QStringLiteral("/u.zip")), target());
        // A QPointer turns null if the window is deleted, so title() reports "(window closed)"
        // instead of reading freed memory.
        const QPointer<wAutoUpdate> window = wAutoUpdate::openWindow();
        QVERIFY(window);
        const auto title = [&window] {
            return window ? window->stTitle->text() : QStringLiteral("(window closed)");
        };
        // Write failures show -1, the same title as the missing-folder row.
        QTRY_COMPARE(title(), QStringLiteral("Error: -1"));
        QCOMPARE(wAutoUpdate::openWindow(), window);
        QVERIFY(!QFile::exists(target()));
        QVERIFY(filesInFolder().isEmpty());
    }

    void stoppedDownloadLeavesNothing_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("close box") << false;
    }

    void stoppedDownloadLeavesNothing()
    {
        QFETCH(bool, byCancel);
        const QString path = QStringLiteral("/u.zip");
        // 100000 of 300000 bytes are sent and the rest held back, so the download is still running
        // when it is stopped.
        server->serveSlowly(path, archive(300000), 100000);
        acceptOffer(server->url(path), target());
        QPointer<wAutoUpdate> window = wAutoUpdate::openWindow();
        QVERIFY(window);
        // Waits until the first piece has arrived, so stopping happens mid-download.
        QTRY_COMPARE(window->pbDownload->value(), 100000);

        if (byCancel)
            QTest::mouseClick(window->btnCancel, Qt::LeftButton);
        else
            window->close();

        // Checked straight away: both ways of stopping remove the window at once.
        QVERIFY(!wAutoUpdate::openWindow());
        // Stopping also closes the connection to the server.
        QTRY_VERIFY(!server->isClientConnected(path));
        // Nothing arrives any more: no window comes back, no file appears.
        server->finish(path);
        // Waits for the deferred deletion to destroy the window.
        QTRY_VERIFY(!window);
        // No hidden download window may survive either.
        QCOMPARE(downloadWindowCount(), 0);
        QVERIFY(!QFile::exists(target()));
        QVERIFY(filesInFolder().isEmpty());
    }

    void secondDownloadReplacesTheFirst()
    {
        const QString first = QStringLiteral("/first.zip");
        const QString second = QStringLiteral("/second.zip");
        const QString firstFile = folder->filePath(QStringLiteral("first.zip"));
        const QString secondFile = folder->filePath(QStringLiteral("second.zip"));
        // Both bodies stop after 1000 bytes, so neither download can finish on its own.
        server->serveSlowly(first, archive(200000), 1000);
        server->serveSlowly(second, archive(150000), 1000);

        acceptOffer(server->url(first), firstFile, QStringLiteral("First"));
        wAutoUpdate *window = wAutoUpdate::openWindow();
        QVERIFY(window);
        // The first download must really be connected before the second offer arrives.
        QTRY_VERIFY(server->isClientConnected(first));
        QTRY_COMPARE(window->pbDownload->maximum(), 200000);

        // The second offer is accepted while the first download is still running.
        acceptOffer(server->url(second), secondFile, QStringLiteral("Second"));
        // The same window is reused and retitled, not a second one opened.
        QCOMPARE(wAutoUpdate::openWindow(), window);
        QCOMPARE(downloadWindowCount(), 1);
        QCOMPARE(window->stTitle->text(), QStringLiteral("Second"));
        // The first download's connection is closed once the second takes over.
        QTRY_VERIFY(!server->isClientConnected(first));
        QTRY_COMPARE(window->pbDownload->maximum(), 150000);

        server->finish(second);
        QTRY_VERIFY(!wAutoUpdate::openWindow());
        QVERIFY(QFile::exists(secondFile));
        // Only second.zip remains; the first download leaves no file behind.
        QCOMPARE(filesInFolder(), QStringList{QStringLiteral("second.zip")});
    }
};

KYV_TEST_MAIN(TestUpdateDownload)
#include "tst_updatedownload.moc"

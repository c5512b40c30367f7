/*
 * Drives the decryption prompt wDecrypt from a document handed over through Event_OpenDocument to
 * the decrypted file on the desktop folder. Outcomes are read from the dialogs recorded by
 * kyvtest::dialogs() and from the files left on the desktop. initTestCase sets the picture folder,
 * the file name constants, the screen resolution and the saved preferences once. init clears the
 * recorded dialogs, empties the desktop folder and builds a new prompt; cleanup forgets the opened
 * file. Most cases end by showing the main window again, since the prompt's work leaves it hidden.
 */
#include "LocalHttpServer.h"
#include "NotingWindowServer.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "UpdatePages.h"
#include "WhileWriting.h"
#include "WriteFaults.h"

#include "shell/StartupSteps.h"
#include "shell/TextCipher.h"
#include "shell/TextRoutines.h"
#include "shell/cAutoUpdate.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/Folders.h"
#include "workspace/EncryptedFileCodec.h"
#include "workspace/Pictures.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

using kyvtest::dialogs;

namespace {

// Enciphers every test document and is typed into the prompt; its 13 characters lie within the 4
// to 16 that Continue accepts.
const QString secret = QStringLiteral("prompt-secret");
// Expected explanation when the handed-over bytes do not decrypt.
const QString corrupted = QStringLiteral("The File appears to be Corrupted ...");
// Large enough to be caught at work: a few chunks.
constexpr qint64 largeSize = 4 * EncryptedFileCodec::clearChunkSize + 5;

// Expected explanation after a successful decryption; the two spaces after the colon must match
// exactly.
QString decryptedBox(const QString &name)
{
    return QStringLiteral("Decrypted File:  ") + name
           + QStringLiteral("\nLocated on Your Desktop ...");
}

} // namespace

class TestSecretPrompt : public QObject
{
    Q_OBJECT

private:
    // Created once for the run and holds the enciphered inputs; the desktop folder is kept apart
    // from it.
    QTemporaryDir dir_;
    // Taken from Folders::desktop once; init deletes and recreates this folder before every case.
    QString desktop_;

    QString encryptedFile(const QString &fileName, const QByteArray &content,
                          const QString &storedName) const
    {
        // The file is placed in dir_, so it never shows in the desktop listings the cases compare.
        const QString file = dir_.filePath(fileName);
        const QByteArray bytes =
            mCodebaseStd::fEncryptZoneText(content, secret)
            + mCodebaseStd::fFixStringLength(storedName, 100, QStringLiteral("*")).toUtf8();
        // An empty path comes back when the write fails, which makes the later hand-over fail.
        return kyvtest::writeFile(file, bytes) ? file : QString();
    }

    // A prompt made afresh, as at the first document of a run.
    static wDecrypt *newPrompt()
    {
        // Deleting the current prompt makes instance() build a new one, so construction, including
        // its placement on screen, runs again.
        delete wDecrypt::instance();
        return wDecrypt::instance();
    }

    // The desktop hands the file over; the prompt that shows for it.
    static wDecrypt *openDocument(const QString &file)
    {
        App()->Event_OpenDocument(file);
        wDecrypt *prompt = wDecrypt::instance();
        // A prompt that never becomes exposed gives nullptr, which the callers check with QVERIFY.
        return QTest::qWaitForWindowExposed(prompt) ? prompt : nullptr;
    }

    // The desktop hands the file over and the secret is typed: the prompt, ready for
    // Continue, or nullptr when it did not show.
    static wDecrypt *promptWithSecret(const QString &file)
    {
        wDecrypt *prompt = openDocument(file);
        // Typed rather than set, because only key presses enable Continue.
        if (prompt)
            QTest::keyClicks(prompt->edtSecret, secret);
        return prompt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        mCodebaseStd::sSetFileNameConstants();
        mCodebaseStd::sSetMainScreenResolution();
        // The same two values are restored by the scope guard in handOverWhileTheMainWindowOpens.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
        desktop_ = Folders::desktop();
    }

    void init()
    {
        dialogs().clear();
        // Emptied so that desktop listings and name clashes depend only on what the case writes.
        QDir(desktop_).removeRecursively();
        QDir().mkpath(desktop_);
        newPrompt();
    }

    // Cleared so that a case comparing pOpenedFile sees only its own hand-over.
    void cleanup() { App()->pOpenedFile.clear(); }

    void layout()
    {
        wDecrypt *prompt = wDecrypt::instance();
        QCOMPARE(prompt->windowTitle(), QStringLiteral("KyvDecrypt: Decrypt"));
        QCOMPARE(prompt->minimumSize(), QSize(444, 184));
        QCOMPARE(prompt->maximumSize(), QSize(444, 184));
        // Neither the close button nor the minimise and maximise buttons are offered.
        QVERIFY(!(prompt->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(prompt->windowFlags() & Qt::WindowMinMaxButtonsHint));
        prompt->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        // Positions are relative to the prompt and must match to the pixel.
        const QList<QPair<QWidget *, QRect>> places = {{prompt->edtSecret, QRect(291, 63, 133, 22)},
                                                       {prompt->stt1, QRect(208, 64, 77, 20)},
                                                       {prompt->ImageWell1,
                                                        QRect(20, 14, 145, 150)},
                                                       {prompt->pbContinue,
                                                        QRect(344, 144, 80, 20)},
                                                       {prompt->pbCancel, QRect(252, 144, 80, 20)}};
        for (const auto &[control, rect] : places)
            QCOMPARE(control->geometry(), rect);
        QCOMPARE(prompt->stt1->text(), QStringLiteral("Shared Secret"));
        QVERIFY(!prompt->ImageWell1->pixmap().isNull());
        QCOMPARE(prompt->edtSecret->echoMode(), QLineEdit::Password);
        QVERIFY(prompt->edtSecret->text().isEmpty());
        QVERIFY(prompt->pbContinue->isDefault());
        QVERIFY(!prompt->pbContinue->isEnabled());
        QVERIFY(prompt->pbCancel->isEnabled());
        QVERIFY(!prompt->pbCancel->isDefault());

        QTest::keyClicks(prompt->edtSecret, QStringLiteral("0123456789abcdefXYZ"));
        // Nineteen characters were typed and only the first 16 were kept, which is the field's
        // upper limit.
        QCOMPARE(prompt->edtSecret->text(), QStringLiteral("0123456789abcdef"));
        prompt->hide();
    }

    // From the screen size stored at start-up, the half differences cut to whole pixels.
    void centring_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("place");
        // (1024 - 444) / 2 = 290 and (768 - 184) / 2 = 292.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(290, 292);
        // 581 / 2 and 585 / 2 cut to 290 and 292, the same place as one pixel less.
        QTest::newRow("odd differences") << QSize(1025, 769) << QPoint(290, 292);
        // (1600 - 444) / 2 = 578 and (1200 - 184) / 2 = 508.
        QTest::newRow("1600 x 1200") << QSize(1600, 1200) << QPoint(578, 508);
        // A screen smaller than the prompt gives negative places: -44 / 2 = -22 and -84 / 2 = -42.
        QTest::newRow("smaller than the prompt") << QSize(400, 100) << QPoint(-22, -42);
    }

    void centring()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, place);
        // The stored size is saved and put back right after the prompt is built, so only
        // construction reads the test size and later cases see the real one.
        const QSize started(mCodeBaseGlv::GETpMainScreenWidth(),
                            mCodeBaseGlv::GETpMainScreenHeight());
        mCodeBaseGlv::SETpMainScreenWidth(screen.width());
        mCodeBaseGlv::SETpMainScreenHeight(screen.height());
        const wDecrypt *prompt = newPrompt();
        mCodeBaseGlv::SETpMainScreenWidth(started.width());
        mCodeBaseGlv::SETpMainScreenHeight(started.height());
        QCOMPARE(prompt->geometry(), QRect(place, QSize(444, 184)));
    }

    // Continue follows the length the field had before each key press.
    void continueFollowsTheLengthBeforeTheKey()
    {
        wDecrypt *prompt = wDecrypt::instance();
        QTest::keyClicks(prompt->edtSecret, QStringLiteral("abcd"));
        // The fourth key found three characters, so Continue stays disabled; Left then finds four
        // and enables it.
        QVERIFY(!prompt->pbContinue->isEnabled());
        QTest::keyClick(prompt->edtSecret, Qt::Key_Left);
        QVERIFY(prompt->pbContinue->isEnabled());
        QTest::keyClick(prompt->edtSecret, Qt::Key_End);
        QTest::keyClick(prompt->edtSecret, Qt::Key_Backspace);
        QCOMPARE(prompt->edtSecret->text(), QStringLiteral("abc"));
        // Backspace found four characters, so Continue stays enabled although three remain; the
        // next Backspace finds three and disables it.
        QVERIFY(prompt->pbContinue->isEnabled());
        QTest::keyClick(prompt->edtSecret, Qt::Key_Backspace);
        QVERIFY(!prompt->pbContinue->isEnabled());
        // Text set without a key press tests nothing.
        prompt->edtSecret->setText(QStringLiteral("long enough"));
        QVERIFY(!prompt->pbContinue->isEnabled());
        // A character outside the basic plane is one character.
        prompt->edtSecret->setText(QStringLiteral("ab\U0001F511"));
        // The key character takes two UTF-16 units, so QString::length gives 4, but the count is 3
        // and Continue stays disabled.
        QTest::keyClick(prompt->edtSecret, Qt::Key_Left);
        QVERIFY(!prompt->pbContinue->isEnabled());
    }

    void openingADocument()
    {
        const QString file = encryptedFile(QStringLiteral("letter.kyvEnc"), "Dear friend,",
                                           QStringLiteral("letter.txt"));
        wMain *main = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        wDecrypt *prompt = openDocument(file);
        QVERIFY(prompt);
        // Handing a document over hides the main window and records the file in pOpenedFile.
        QVERIFY(main->isHidden());
        QCOMPARE(App()->pOpenedFile, file);
        QVERIFY(prompt->isVisible());

        // Escape cancels nothing, and Return does nothing while Continue is disabled.
        QTest::keyClicks(prompt->edtSecret, secret.left(3));
        QTest::keyClick(prompt->edtSecret, Qt::Key_Escape);
        QTest::keyClick(prompt->edtSecret, Qt::Key_Return);
        QVERIFY(prompt->isVisible());
        QVERIFY(dialogs().messages.isEmpty());

        // Return presses Continue once it is enabled.
        QTest::keyClicks(prompt->edtSecret, secret.mid(3));
        QTest::keyClick(prompt->edtSecret, Qt::Key_Return);
        QCOMPARE(dialogs().explanations(), QStringList{decryptedBox(QStringLiteral("letter.txt"))});
        QCOMPARE(dialogs().messages.first().headline, QStringLiteral("INFORMATION:"));
        QCOMPARE(kyvtest::readFile(QDir(desktop_).filePath(QStringLiteral("letter.txt"))),
                 QByteArray("Dear friend,"));
        // The secret typed in the prompt is also carried into the main window's field.
        QCOMPARE(main->edtSecret->text(), secret);
        QVERIFY(prompt->isHidden());
        QVERIFY(main->isHidden());
        // Shown again so the next case starts with the main window up.
        main->show();
    }

    // After a refusal the prompt stays, with its text, for another try; a second
    // document reuses it.
    void promptStaysForAnotherTry()
    {
        const QString bad = dir_.filePath(QStringLiteral("bad.kyvEnc"));
        // 150 bytes of 'A' are not a valid enciphered document, so the result is the corrupted
        // message.
        QVERIFY(kyvtest::writeFile(bad, QByteArray(150, 'A')));
        wDecrypt *prompt = promptWithSecret(bad);
        QVERIFY(prompt);
        prompt->pbContinue->click();
        QCOMPARE(dialogs().explanations(), QStringList{corrupted});
        QVERIFY(prompt->isVisible());
        QVERIFY(wMain::instance()->isHidden());

        // A folder handed over cannot be read.
        dialogs().clear();
        // The same prompt object is reused for a second hand-over.
        QCOMPARE(openDocument(dir_.path()), prompt);
        prompt->pbContinue->click();
        QCOMPARE(dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Decryption Warning: 1002\nYou Attempted an Unsupported Operation ...")});
        QVERIFY(prompt->isVisible());

        // Continue enabled at four characters, then one taken away: the secret check.
        dialogs().clear();
        prompt->edtSecret->clear();
        QTest::keyClicks(prompt->edtSecret, QStringLiteral("abcd"));
        QTest::keyClick(prompt->edtSecret, Qt::Key_Backspace);
        // Continue is still enabled because Backspace found four characters, so the click reaches
        // the length check, which refuses the three that remain.
        prompt->pbContinue->click();
        QCOMPARE(dialogs().explanations(),
                 QStringList{QStringLiteral(
                     "Please Input a Shared Secret of 4-16 Characters before Proceeding ...")});
        QVERIFY(prompt->isVisible());
        QCOMPARE(prompt->edtSecret->text(), QStringLiteral("abc"));

        dialogs().clear();
        const QString good = encryptedFile(QStringLiteral("good.kyvEnc"), "good",
                                           QStringLiteral("good.txt"));
        QCOMPARE(openDocument(good), prompt);
        // A new hand-over keeps the text left from the refused try.
        QCOMPARE(prompt->edtSecret->text(), QStringLiteral("abc"));
        // setText does not change whether Continue is enabled; it is still enabled from the key
        // presses above.
        prompt->edtSecret->setText(secret);
        prompt->pbContinue->click();
        QCOMPARE(dialogs().explanations(), QStringList{decryptedBox(QStringLiteral("good.txt"))});
        // Only the good document's output is there: none of the refusals wrote anything.
        QCOMPARE(kyvtest::entries(desktop_), QStringList{QStringLiteral("good.txt")});
        wMain::instance()->show();
    }

    // A document handed over while the main window's start-up check waits for its page:
    // once the opening is over, the prompt is the only window on screen.
    void handOverWhileTheMainWindowOpens()
    {
        const QString file = encryptedFile(QStringLiteral("early.kyvEnc"), "early",
                                           QStringLiteral("early.txt"));
        kyvtest::LocalHttpServer server;
        const QString page = kyvtest::updatePagePath();
        // The page is held open until the timer below hands the document over and calls finish.
        server.serveSlowly(page, "no update page", 0);
        cAutoUpdate::sSetBaseAddress(server.url(QStringLiteral("/autoupdate/")));
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        // Undone on every exit, including a failed QVERIFY, so later cases see no server address
        // and the usual preferences.
        const auto restore = qScopeGuard([] {
            cAutoUpdate::sSetBaseAddress(QString());
            mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
            wMain::instance()->show();
        });
        {
            // Closed without its transition, so that the next one opens anew.
            kyvtest::NotingWindowServer refusing;
            QPointer<wMain> old = wMain::instance();
            old->close();
            // QTRY_VERIFY keeps the event loop running until the QPointer goes null, that is until
            // the old window is deleted.
            QTRY_VERIFY(!old);
        }

        // The hand-over arrives through the event loop, which the page wait lets run.
        bool handedOver = false;
        QTimer handOver;
        connect(&handOver, &QTimer::timeout, this, [&] {
            // The document is handed over only once, and only after the page request has arrived,
            // so it lands during the wait.
            if (handedOver || !server.isClientConnected(page))
                return;
            handedOver = true;
            App()->Event_OpenDocument(file);
            server.finish(page);
        });
        handOver.start(10);
        // Building the new main window starts its start-up check, whose wait on the page lets the
        // timer above fire; when instance() returns, the hand-over must already have happened.
        wMain *main = wMain::instance();
        QVERIFY2(handedOver, "the document did not arrive while the page was awaited");
        QVERIFY(main->isHidden());
        QCOMPARE(App()->pOpenedFile, file);
        QVERIFY(QTest::qWaitForWindowExposed(wDecrypt::instance()));
        QVERIFY(main->isHidden());
    }

    // The desktop's files stay: the output takes the first free name.
    void documentNeverReplacesADesktopFile()
    {
        QVERIFY(kyvtest::writeFile(QDir(desktop_).filePath(QStringLiteral("notes.txt")), "mine"));
        QVERIFY(kyvtest::writeFile(QDir(desktop_).filePath(QStringLiteral("notes (2).txt")),
                                   "mine too"));
        const QString file = encryptedFile(QStringLiteral("notes.kyvEnc"), "from the file",
                                           QStringLiteral("notes.txt"));
        wDecrypt *prompt = promptWithSecret(file);
        QVERIFY(prompt);
        prompt->pbContinue->click();
        QCOMPARE(dialogs().explanations(),
                 QStringList{decryptedBox(QStringLiteral("notes (3).txt"))});
        QCOMPARE(kyvtest::readFile(QDir(desktop_).filePath(QStringLiteral("notes.txt"))),
                 QByteArray("mine"));
        QCOMPARE(kyvtest::readFile(QDir(desktop_).filePath(QStringLiteral("notes (2).txt"))),
                 QByteArray("mine too"));
        QCOMPARE(kyvtest::readFile(QDir(desktop_).filePath(QStringLiteral("notes (3).txt"))),
                 QByteArray("from the file"));
        wMain::instance()->show();
    }

    // Cancel flips the prompt upward while it is still up, and writes nothing.
    void cancelFlipsUpward()
    {
        kyvtest::NotingWindowServer server;
        const QString file = encryptedFile(QStringLiteral("kept.kyvEnc"), "kept",
                                           QStringLiteral("kept.txt"));
        wDecrypt *prompt = promptWithSecret(file);
        QVERIFY(prompt);
        prompt->pbCancel->click();
        // The NotingWindowServer records exactly one request for the prompt, with type 9 and
        // option 8, made while the prompt was still visible.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().type, 9);
        QCOMPARE(server.requests.first().option, 8);
        QCOMPARE(server.requests.first().window, prompt);
        QVERIFY(server.requests.first().windowVisible);
        QVERIFY(dialogs().messages.isEmpty());
        QVERIFY(kyvtest::entries(desktop_).isEmpty());
        QVERIFY(prompt->isHidden());
        wMain::instance()->show();
    }

    void cancelDuringTheWork_data()
    {
        QTest::addColumn<bool>("flushHeld");
        QTest::newRow("while writing") << false;
        QTest::newRow("while a slow disk flushes the output") << true;
    }

    // Cancel keeps its word while the window answers during the work: the decryption stops
    // at its next chunk, or its finished output is discarded when the flush returns instead
    // of being named; nothing of it stays on the desktop and no box comes.
    void cancelDuringTheWork()
    {
        QFETCH(bool, flushHeld);
        const kyvtest::NotingWindowServer noTransitions;
        const QString file = encryptedFile(QStringLiteral("large.kyvEnc"),
                                           kyvtest::sampleBytes(largeSize, 4),
                                           QStringLiteral("large.bin"));
        wDecrypt *prompt = promptWithSecret(file);
        QVERIFY(prompt);
        std::optional<kyvtest::HeldFlush> held;
        if (flushHeld)
            held.emplace();
        // -1 means Cancel is not pressed yet; after the click it counts the timer turns until the
        // work ends.
        int turnsAfterCancel = -1;
        kyvtest::WhileWriting during(wMain::instance(), 1, [] {});
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, this, [&] {
            if (turnsAfterCancel >= 0) {
                ++turnsAfterCancel;
            } else if (held ? held->holding() : during.turns == 2) {
                turnsAfterCancel = 0;
                prompt->pbCancel->click();
                if (held)
                    held->release();
            }
        });
        // A zero interval fires on each turn of the event loop that the work allows while
        // Continue's click is running.
        cancel.start(0);
        // Continue runs the whole decryption before the click returns, so the checks below see its
        // end state.
        prompt->pbContinue->click();
        cancel.stop();
        during.stop();
        QVERIFY2(turnsAfterCancel >= 0, "Cancel was not pressed during the work");
        if (held)
            QVERIFY(held->heldUntilReleased());
        QCOMPARE(dialogs().explanations(), QStringList());
        QCOMPARE(kyvtest::entries(desktop_), QStringList());
        QVERIFY(prompt->isHidden());
        // Stopped at the chunk after the click, not at the end of the file.
        QVERIFY2(turnsAfterCancel <= 2, qPrintable(QString::number(turnsAfterCancel)));
        wMain::instance()->show();
    }

    // A document handed over while another is decrypted (here while its output waits for a
    // slow disk) is asked for after the first one's box, with an empty secret field; the
    // program ends only once no document waits.
    void documentHandedOverDuringTheWork()
    {
        const QByteArray first = kyvtest::sampleBytes(largeSize, 5);
        const QString firstFile = encryptedFile(QStringLiteral("first.kyvEnc"), first,
                                                QStringLiteral("first.bin"));
        const QString secondFile = encryptedFile(QStringLiteral("second.kyvEnc"), "second",
                                                 QStringLiteral("second.txt"));
        wDecrypt *prompt = promptWithSecret(firstFile);
        QVERIFY(prompt);
        kyvtest::HeldFlush held;
        QTimer handOver;
        connect(&handOver, &QTimer::timeout, this, [&] {
            // The second document is handed over only while the first one's flush is held, so it
            // arrives in the middle of the work.
            if (!held.holding())
                return;
            handOver.stop();
            App()->Event_OpenDocument(secondFile);
            held.release();
        });
        handOver.start(0);
        prompt->pbContinue->click();
        QVERIFY(held.heldUntilReleased());
        QCOMPARE(dialogs().explanations(), QStringList{decryptedBox(QStringLiteral("first.bin"))});
        QCOMPARE(kyvtest::readFile(QDir(desktop_).filePath(QStringLiteral("first.bin"))), first);
        QVERIFY2(prompt->isVisible(), "the waiting document was not asked for");
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        // The second document starts with an empty field and, since no key was pressed, a disabled
        // Continue.
        QVERIFY(prompt->edtSecret->text().isEmpty());
        QVERIFY(!prompt->pbContinue->isEnabled());
        QVERIFY(wMain::instance()->isHidden());
        // pOpenedFile now names the second document, not the first.
        QCOMPARE(App()->pOpenedFile, secondFile);

        dialogs().clear();
        QTest::keyClicks(prompt->edtSecret, secret);
        QTest::keyClick(prompt->edtSecret, Qt::Key_Return);
        QCOMPARE(dialogs().explanations(), QStringList{decryptedBox(QStringLiteral("second.txt"))});
        QVERIFY(prompt->isHidden());
        // Both outputs stay side by side on the desktop.
        QCOMPARE(kyvtest::entries(desktop_),
                 (QStringList{QStringLiteral("first.bin"), QStringLiteral("second.txt")}));
        wMain::instance()->show();
    }

    void busyPointerWhileDecrypting_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("decrypted") << false;
        QTest::newRow("desktop gone while writing") << true;
    }

    // While a document is decrypted the pointer shows the desktop's busy shape over the
    // program's windows; it is the usual one again before the box that tells the result.
    void busyPointerWhileDecrypting()
    {
        QFETCH(bool, fails);
        const QString file = encryptedFile(QStringLiteral("large.kyvEnc"),
                                           kyvtest::sampleBytes(largeSize, 6),
                                           QStringLiteral("large.bin"));
        wDecrypt *prompt = promptWithSecret(file);
        QVERIFY(prompt);
        const QString moved = desktop_ + QStringLiteral("-moved");
        std::optional<Qt::CursorShape> whileWriting;
        kyvtest::WhileWriting during(wMain::instance(), 2, [&] {
            // The override cursor is sampled while the output is written; with none set,
            // whileWriting stays empty.
            if (const QCursor *pointer = QGuiApplication::overrideCursor())
                whileWriting = pointer->shape();
            if (fails)
                QVERIFY(QDir().rename(desktop_, moved));
        });
        bool busyAtTheBox = true;
        dialogs().whileMessageShown = [&](const DialogBackend::Message &) {
            // Records whether an override cursor is still set at the moment the result box is
            // shown.
            busyAtTheBox = QGuiApplication::overrideCursor() != nullptr;
        };
        const auto restore = qScopeGuard([&] {
            dialogs().whileMessageShown = nullptr;
            if (fails)
                QDir().rename(moved, desktop_);
        });
        prompt->pbContinue->click();
        during.stop();
        // value_or gives ArrowCursor when nothing was sampled, so a write that was never observed
        // fails this check.
        QCOMPARE(whileWriting.value_or(Qt::ArrowCursor), Qt::BusyCursor);
        // Exactly one box is shown, whether the decryption succeeded or failed.
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY(!busyAtTheBox);
        QVERIFY(!QGuiApplication::overrideCursor());
        wMain::instance()->show();
    }
};

KYV_TEST_MAIN(TestSecretPrompt)
#include "tst_secretprompt.moc"

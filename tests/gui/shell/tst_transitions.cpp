/*
 * Tests sFXWindowTransition, which looks up numbers for an effect name and a direction name, asks
 * the WindowServer backend to play the transition on a window, and shows the CGS warning when the
 * request is refused and the flag is 1. NotingWindowServer stands in for the backend in the first
 * cases, recording each request and the order of refresh, invoke, wait and release; cleanup puts
 * back the backend used without it. Other cases use the animating server on a real screen to
 * follow a window's mask and opacity while the effect plays. They also check that the window is
 * left as it was and, watching from the X server, that closing windows flip.
 */
#include "NotingWindowServer.h"
#include "ShapeWatch.h"
#include "TestMain.h"
#include "Workspace.h"

#include "shell/StartupSteps.h"
#include "shell/Transitions.h"
#include "shell/platform/WindowAnimation.h"
#include "shell/platform/WindowServer.h"
#include "workspace/Pictures.h"
#include "workspace/wDecrypt.h"
#include "workspace/wMain.h"

#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace mCodebaseStd;
using kyvtest::NotingWindowServer;

namespace {

// The explanation shown in the box for a refused transition.
const QString refusedWarning = QStringLiteral("CGS Transition Failed ...");

// A window that notes each time it is drawn.
class NotingWindow : public QWidget
{
public:
    // Logs into the caller's list. When that list is the server's log, the refresh lands in order
    // among the server's own entries.
    explicit NotingWindow(QStringList *log)
        : log_(log)
    {
        resize(400, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override { log_->append(QStringLiteral("refresh")); }

private:
    QStringList *log_;
};

// A window that notes the rectangles it draws.
class PaintRecordingWindow : public QWidget
{
public:
    // Every rectangle handed to paintEvent while the window is drawn.
    QList<QRect> painted;

protected:
    void paintEvent(QPaintEvent *event) override { painted.append(event->rect()); }
};

// Runs the step from the program's event loop, as a click or a close box does; true when
// the program ended after it. The bound only keeps a program that runs on from hanging.
bool stepEndsTheProgram(const std::function<void()> &step)
{
    // Queued with interval 0, so the step runs only once exec has started the loop.
    QTimer::singleShot(0, qApp, step);
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    // After ten seconds the loop is ended with 1, so a program that stays alive gives false
    // instead of hanging.
    hang.start(10000);
    // True only when the loop ended with status 0 because of the step, not with the 1 from the
    // time bound.
    return QCoreApplication::exec() == 0;
}

} // namespace

class TestTransitions : public QObject
{
    Q_OBJECT

private slots:
    void init() { kyvtest::dialogs().clear(); }
    void cleanup()
    {
        WindowServer::setBackend(nullptr);
        Pictures::reset();
    }

    void requestTakesItsNumbersFromTheNameTables_data()
    {
        // A freshly built request, whose default numbers are expected wherever a name is not
        // found.
        const CGSTransitionRequestMBS fresh;
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<qint32>("type");
        QTest::addColumn<qint32>("option");
        QTest::newRow("Flip Left") << QStringLiteral("Flip") << QStringLiteral("Left") << 9 << 1;
        QTest::newRow("Flip Up") << QStringLiteral("Flip") << QStringLiteral("Up") << 9 << 8;
        QTest::newRow("WarpFade Down")
            << QStringLiteral("WarpFade") << QStringLiteral("Down") << 5 << 0;
        QTest::newRow("Cube Right") << QStringLiteral("Cube") << QStringLiteral("Right") << 7 << 2;
        // Effect and direction are looked up separately and by exact, case-sensitive name. Flipp
        // keeps the default type but Up still gives option 8, while flip and left find neither.
        QTest::newRow("misspelt effect")
            << QStringLiteral("Flipp") << QStringLiteral("Up") << fresh.TransitionType << 8;
        QTest::newRow("other case") << QStringLiteral("flip") << QStringLiteral("left")
                                    << fresh.TransitionType << fresh.TransitionOption;
        QTest::newRow("empty names")
            << QString() << QString() << fresh.TransitionType << fresh.TransitionOption;
    }

    void requestTakesItsNumbersFromTheNameTables()
    {
        QFETCH(QString, effect);
        QFETCH(QString, direction);
        QFETCH(qint32, type);
        QFETCH(qint32, option);
        NotingWindowServer server;
        QStringList drawn;
        NotingWindow window(&drawn);

        // Duration 1 and flag 0.
        sFXWindowTransition(effect, direction, 1, 0, &window);
        QCOMPARE(server.requests.size(), 1);
        const NotingWindowServer::Seen request = server.requests.first();
        QCOMPARE(request.type, type);
        QCOMPARE(request.option, option);
        QVERIFY(!request.hasBackGround);
        QVERIFY(!request.hasBackColor);
        QCOMPARE(request.window, &window);
    }

    void grantedTransitionRefreshesThenHoldsForTheDuration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("one second") << 1;
        QTest::newRow("none") << 0;
    }

    void grantedTransitionRefreshesThenHoldsForTheDuration()
    {
        QFETCH(int, seconds);
        NotingWindowServer server;
        // The server grants the request and logs each call.
        server.grant = true;
        NotingWindow window(&server.log);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The log is cleared after the window is exposed, so only the transition's entries remain.
        server.log.clear();

        sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), seconds, 1, &window);
        // The window is refreshed before the server invokes the effect, then held for the given
        // seconds and released. With 0 seconds the invoke and wait steps still come, with 0.
        QCOMPARE(server.log,
                 (QStringList{QStringLiteral("refresh"), QStringLiteral("invoke %1").arg(seconds),
                              QStringLiteral("wait %1").arg(seconds), QStringLiteral("release")}));
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QVERIFY(window.isVisible());
    }

    void refusedTransitionReportsOnlyWithFlag1_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<bool>("reported");
        // Only a flag of exactly 1 reports; 0, 2 and -1 stay silent, and a null window is refused
        // the same way.
        QTest::newRow("hidden, flag 0") << 0 << true << false;
        QTest::newRow("hidden, flag 1") << 1 << true << true;
        QTest::newRow("hidden, flag 2") << 2 << true << false;
        QTest::newRow("hidden, flag -1") << -1 << true << false;
        QTest::newRow("no window, flag 0") << 0 << false << false;
        QTest::newRow("no window, flag 1") << 1 << false << true;
    }

    // The animating window server itself refuses a window it cannot animate.
    void refusedTransitionReportsOnlyWithFlag1()
    {
        QFETCH(int, flag);
        QFETCH(bool, withWindow);
        QFETCH(bool, reported);
        QStringList drawn;
        // Never shown, so the server refuses it.
        NotingWindow window(&drawn);
        const QRect geometry = window.geometry();

        sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), 1, flag,
                            withWindow ? &window : nullptr);
        QCOMPARE(kyvtest::dialogs().explanations(),
                 reported ? QStringList{refusedWarning} : QStringList());
        if (reported)
            QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
        // A refused transition leaves the window undrawn, hidden and with its geometry unchanged.
        QVERIFY(drawn.isEmpty());
        QVERIFY(window.isHidden());
        QCOMPARE(window.geometry(), geometry);
    }

    void realWindowPlaysTheEffectAndIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("narrows");
        QTest::addColumn<bool>("shortens");
        QTest::addColumn<bool>("fades");
        QTest::newRow("Flip Left")
            << QStringLiteral("Flip") << QStringLiteral("Left") << true << false << false;
        QTest::newRow("Flip Up") << QStringLiteral("Flip") << QStringLiteral("Up") << false << true
                                 << false;
        QTest::newRow("WarpFade") << QStringLiteral("WarpFade") << QStringLiteral("Down") << false
                                  << false << true;
    }

    void realWindowPlaysTheEffectAndIsLeftAsItWas()
    {
        QVERIFY2(AnimatingWindowServer::hasRealScreen(), "needs a real screen");
        QFETCH(QString, effect);
        QFETCH(QString, direction);
        QFETCH(bool, narrows);
        QFETCH(bool, shortens);
        QFETCH(bool, fades);
        QStringList drawn;
        NotingWindow window(&drawn);
        // An unusual opacity, so the checks afterwards can show that the effect put it back.
        window.setWindowOpacity(0.8);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect geometry = window.geometry();

        // Watches the window while the effect plays, and asks for a second effect meanwhile.
        QSize narrowest = geometry.size();
        qreal faintest = 1.0;
        bool askedAgain = false;
        QTimer watch;
        // The timer fires while sFXWindowTransition runs, so the effect plays inside an event
        // loop. Each tick notes the narrowest mask and the faintest opacity seen.
        connect(&watch, &QTimer::timeout, &window, [&] {
            if (!window.mask().isEmpty())
                narrowest = narrowest.boundedTo(window.mask().boundingRect().size());
            faintest = qMin(faintest, window.windowOpacity());
            if (!askedAgain) {
                askedAgain = true;
                // Asked for only once, while the first effect is still playing.
                sFXWindowTransition(effect, direction, 1, 1, &window);
            }
        });
        watch.start(10);
        sFXWindowTransition(effect, direction, 1, 1, &window);
        watch.stop();

        // A mask under half the window's width means a flip across the width, and one under half
        // its height means an upward flip; WarpFade instead fades below 0.4.
        QCOMPARE(narrowest.width() < geometry.width() / 2, narrows);
        QCOMPARE(narrowest.height() < geometry.height() / 2, shortens);
        QCOMPARE(faintest < 0.4, fades);
        // The second effect on the same window was refused.
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{refusedWarning});

        // Afterwards the window is visible, keeps its geometry, has no mask, has its 0.8 opacity
        // back, and was drawn.
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), geometry);
        QVERIFY(window.mask().isEmpty());
        QCOMPARE(window.windowOpacity(), 0.8);
        QVERIFY(!drawn.isEmpty());

        // Over, the window takes a transition again.
        sFXWindowTransition(effect, direction, 0, 1, &window);
        // Still one box: with the first effect over, this request with flag 1 was not refused.
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
    }

    void effectStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("direction");
        QTest::newRow("Flip Left") << QStringLiteral("Flip") << QStringLiteral("Left");
        QTest::newRow("Flip Up") << QStringLiteral("Flip") << QStringLiteral("Up");
        QTest::newRow("WarpFade") << QStringLiteral("WarpFade") << QStringLiteral("Down");
    }

    // A window that reaches far past the screen on every side (a saved size may be up
    // to 32000 x 32000): the effect draws and shapes only the part on the screen, so
    // what it takes follows the screen, not the window.
    void effectStaysOnTheScreen()
    {
        QFETCH(QString, effect);
        QFETCH(QString, direction);
        QVERIFY(AnimatingWindowServer::hasRealScreen());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        PaintRecordingWindow window;
        // The window is three screens wide and high and placed one screen up and to the left, so
        // its on-screen part is the whole screen. On a 1920 × 1080 screen at 0, 0 the window is
        // 5760 × 3240 at -1920, -1080, and onScreen is 1920 × 1080 at 1920, 1080 in window
        // coordinates.
        window.setGeometry(screen.x() - screen.width(), screen.y() - screen.height(),
                           3 * screen.width(), 3 * screen.height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect onScreen = QRect(window.mapFromGlobal(screen.topLeft()), screen.size())
                               & window.rect();
        QVERIFY(!onScreen.isEmpty() && onScreen != window.rect());

        QList<QRect> shapes;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &window, [&] {
            if (!window.mask().isEmpty())
                shapes.append(window.mask().boundingRect());
        });
        // Cleared after the window was first shown, so only the paints made during the effect are
        // checked.
        window.painted.clear();
        watch.start(10);
        sFXWindowTransition(effect, direction, 1, 1, &window);
        watch.stop();

        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QVERIFY(!window.painted.isEmpty());
        for (const QRect &painted : std::as_const(window.painted))
            QVERIFY2(onScreen.contains(painted), "drawn beyond the screen");
        // Flips shape the window with a mask, while WarpFade sets none.
        QCOMPARE(shapes.isEmpty(), effect == QStringLiteral("WarpFade"));
        for (const QRect &shape : std::as_const(shapes))
            QVERIFY2(onScreen.contains(shape), "shaped beyond the screen");
        QVERIFY(window.mask().isEmpty());
    }

    void closingFlipIsSeenByTheXServer_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("acrossWidth");
        QTest::newRow("main window closes: to the left") << false << true;
        QTest::newRow("secret prompt cancelled: upward") << true << false;
    }

    // The program's own windows leave as a person makes them leave, while another
    // connection to the X server watches the shape the server gives them: the flip must
    // reach the screen frame by frame although the program is held meanwhile.
    void closingFlipIsSeenByTheXServer()
    {
        QFETCH(bool, prompt);
        QFETCH(bool, acrossWidth);
        QVERIFY(AnimatingWindowServer::hasRealScreen());
        QWidget *window = nullptr;
        if (prompt) {
            // The secret prompt leaves by its cancel button.
            window = wDecrypt::instance();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        } else {
            // Closing saves the window's place first.
            mCodebaseStd::sSetFileNameConstants();
            Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
            window = kyvtest::freshMainWindow();
            QVERIFY(window);
        }
        // fullSize is the on-screen length along the flip: the width for a flip to the left, the
        // height for an upward one.
        const QSize size = WindowServer::onScreenPart(window).size();
        const int fullSize = acrossWidth ? size.width() : size.height();
        // Watches the window's shape by its window id, from another connection to the X server.
        kyvtest::ShapeWatch watch(quint32(window->winId()));
        QVERIFY2(watch.isWatching(), "the window's shape cannot be watched");

        // If the window is gone before the step runs, the loop ends with 1, so the case fails at
        // once instead of waiting out the time bound.
        const QPointer<QWidget> guard(window);
        const bool ended = stepEndsTheProgram([guard, prompt] {
            if (!guard)
                QCoreApplication::exit(1);
            else if (prompt)
                static_cast<wDecrypt *>(guard.data())->pbCancel->click();
            else
                guard->close();
        });
        const QList<kyvtest::ShapeWatch::Change> changes = watch.stop();
        // Either window leaving must end the program.
        QVERIFY2(ended, "the program went on after the window left");

        const kyvtest::ShapeWatch::Fold fold = kyvtest::ShapeWatch::fold(changes, acrossWidth,
                                                                         fullSize);
        const QString seen = kyvtest::ShapeWatch::describe(fold, fullSize);
        // The description of what was seen serves as the failure message.
        QVERIFY2(kyvtest::ShapeWatch::playedForOneSecond(fold), qPrintable(seen));
        // The band keeps the other side whole.
        for (const kyvtest::ShapeWatch::Change &change : changes) {
            // Every shaped frame keeps the full length across the other axis.
            if (change.shaped)
                QCOMPARE(acrossWidth ? change.extents.height() : change.extents.width(),
                         acrossWidth ? size.height() : size.width());
        }
    }

    // Without a real screen there is nothing to animate: a shown window is refused.
    void offscreenPlatformRefuses()
    {
        // On any other platform the case reruns this test program with -platform offscreen and
        // only this function, and waits up to a minute. It passes only on a normal exit with code
        // 0, and prints the child's merged output otherwise.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            QProcess child;
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                         QStringLiteral("offscreenPlatformRefuses")});
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QVERIFY2(child.exitCode() == 0, child.readAll().constData());
            return;
        }
        QStringList drawn;
        NotingWindow window(&drawn);
        window.show();
        QVERIFY(!AnimatingWindowServer::hasRealScreen());
        // Flag 1 gives the warning; flag 0, refused the same way, adds no second box.
        sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), 1, 1, &window);
        QCOMPARE(kyvtest::dialogs().explanations(), QStringList{refusedWarning});
        sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), 1, 0, &window);
        QCOMPARE(kyvtest::dialogs().messages.size(), 1);
    }
};

KYV_TEST_MAIN(TestTransitions)
#include "tst_transitions.moc"

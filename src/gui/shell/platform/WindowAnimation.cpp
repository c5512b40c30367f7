#include "shell/platform/WindowAnimation.h"

#include "shell/TextRule.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <limits>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// The window server's numbers this server draws.
constexpr qint32 typeWarpFade = 5;
constexpr qint32 typeCube = 7;
constexpr qint32 typeFlip = 9;
constexpr qint32 optionDown = 0;
constexpr qint32 optionUp = 8;
constexpr double pi = 3.14159265358979323846;

// Windows in a transition now; a second one on the same window is refused.
QSet<const QWidget *> &animatedWindows()
{
    static QSet<const QWidget *> windows;
    return windows;
}

int milliseconds(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    const double ms = std::round(double(seconds) * 1000.0);
    return ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                         : int(ms);
}

// Sends what the window has asked of the display so far and waits until the display has
// taken it: the X connection is otherwise written only when the event loop next reads
// from it, and while a transition holds the program nothing else comes to make it so.
void sendToDisplay()
{
#if QT_CONFIG(xcb)
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

// The screen's frames per second; 60 when the screen does not say.
qreal frameRate(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const qreal rate = screen ? screen->refreshRate() : 0.0;
    return rate >= 1.0 ? rate : 60.0;
}

class WindowTransition final : public CGSTransitionMBS
{
public:
    WindowTransition(QWidget *window, qint32 type, qint32 option)
        : window_(window)
        , type_(type)
        , option_(option)
    {
        animatedWindows().insert(window);
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.setSingleShot(true);
        QObject::connect(&ticks_, &QTimer::timeout, window, [this] { tick(); });
    }

    ~WindowTransition() override { Release(); }

    void Invoke(float seconds) override
    {
        durationMs_ = milliseconds(seconds);
        if (!window_ || durationMs_ == 0 || (!folds() && !fades()))
            return;
        area_ = WindowServer::onScreenPart(window_);
        mask_ = window_->mask();
        opacity_ = window_->windowOpacity();
        changed_ = true;

        // One step a frame, an even number of them so that one falls on the middle.
        frames_ = qMax(2, int(std::lround(durationMs_ / 1000.0 * frameRate(window_) / 2.0)) * 2);
        clock_.start();
        scheduleNext();
    }

    void Wait(float seconds) override
    {
        const int duration = milliseconds(seconds);
        if (duration == 0)
            return;
        // Only timers and drawing go on: the effect plays while the program waits.
        QEventLoop loop;
        QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }

    void Release() override
    {
        if (released_)
            return;
        released_ = true;
        ticks_.stop();
        animatedWindows().remove(windowKey_);
        if (!window_ || !changed_)
            return;
        window_->setWindowOpacity(opacity_);
        if (mask_.isEmpty())
            window_->clearMask();
        else
            window_->setMask(mask_);
        sendToDisplay();
    }

private:
    bool folds() const { return type_ == typeFlip || type_ == typeCube; }
    bool fades() const { return type_ == typeWarpFade; }
    bool foldsTopToBottom() const { return option_ == optionUp || option_ == optionDown; }

    // Wakes up when the step after the last one drawn is due on the clock.
    void scheduleNext()
    {
        const qint64 dueMs = ((qint64(frame_) + 1) * durationMs_ + frames_ - 1) / frames_;
        ticks_.start(int(qMax<qint64>(0, dueMs - clock_.elapsed())));
    }

    // The step due now on the clock. A late timer skips steps, but never the middle one:
    // the window is seen closed once.
    void tick()
    {
        int frame = int(qMin<qint64>(frames_, clock_.elapsed() * frames_ / durationMs_));
        if (frame > frame_) {
            const int middle = frames_ / 2;
            if (frame_ < middle && frame > middle)
                frame = middle;
            frame_ = frame;
            draw(double(frame) / frames_);
            sendToDisplay();
        }
        if (frame_ < frames_)
            scheduleNext();
    }

    // progress 0 to 1: closed halfway, whole again at the end.
    void draw(double progress)
    {
        if (!window_)
            return;
        const double open = std::abs(std::cos(pi * progress));
        if (fades()) {
            window_->setWindowOpacity(opacity_ * open);
            return;
        }
        // What is on screen of the window shows through a band about its middle that
        // narrows and widens again; its size and layout stay as they are.
        QRect band = area_;
        if (foldsTopToBottom()) {
            band.setHeight(qMax(1, int(std::lround(area_.height() * open))));
            band.moveTop(area_.y() + (area_.height() - band.height()) / 2);
        } else {
            band.setWidth(qMax(1, int(std::lround(area_.width() * open))));
            band.moveLeft(area_.x() + (area_.width() - band.width()) / 2);
        }
        window_->setMask(band);
    }

    QPointer<QWidget> window_;
    const QWidget *windowKey_ = window_.data();
    qint32 type_;
    qint32 option_;
    QTimer ticks_;
    QElapsedTimer clock_;
    int durationMs_ = 0;
    int frames_ = 0;
    int frame_ = 0;
    QRect area_;
    QRegion mask_;
    qreal opacity_ = 1.0;
    bool changed_ = false;
    bool released_ = false;
};

} // namespace

std::unique_ptr<CGSTransitionMBS> AnimatingWindowServer::newTransition(
    const CGSTransitionRequestMBS &request)
{
    QWidget *window = request.Win ? request.Win->window() : nullptr;
    if (!window || !window->isWindow() || !window->isVisible() || window->isMinimized()
        || animatedWindows().contains(window) || !hasRealScreen()
        || WindowServer::onScreenPart(window).isEmpty())
        return nullptr;
    return std::make_unique<WindowTransition>(window, request.TransitionType,
                                              request.TransitionOption);
}

bool AnimatingWindowServer::hasRealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return QGuiApplication::primaryScreen() != nullptr
           && !TextRule::equals(platform, QStringLiteral("offscreen"))
           && !TextRule::equals(platform, QStringLiteral("minimal"));
}

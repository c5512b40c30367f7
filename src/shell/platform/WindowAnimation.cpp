/*
 * Plays window transitions by changing a top-level window's mask or opacity, never its size or
 * position. AnimatingWindowServer::newTransition checks the window and the screen and makes a
 * WindowTransition, which enters the window in a shared set so that a second transition on it is
 * refused. Invoke saves the on-screen area, mask and opacity and drives draw from a
 * QVariantAnimation. Wait runs a local event loop while the effect plays. Release, also reached
 * from the destructor, stops the animation, leaves the set and restores the saved mask and
 * opacity.
 */
#include "shell/platform/WindowAnimation.h"

#include "shell/TextRule.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <limits>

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

// Seconds to whole milliseconds, rounded: 0.25 gives 250. Zero, negative and NaN give 0, which
// Invoke and Wait treat as nothing to do; values past int's range are capped at its maximum.
int milliseconds(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    const double ms = std::round(double(seconds) * 1000.0);
    return ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(ms);
}

class WindowTransition final : public CGSTransitionMBS
{
public:
    WindowTransition(QWidget *window, qint32 type, qint32 option)
        : window_(window), type_(type), option_(option)
    {
        animatedWindows().insert(window);
    }

    ~WindowTransition() override { Release(); }

    void Invoke(float seconds) override
    {
        const int duration = milliseconds(seconds);
        // Other types and zero durations leave the window untouched and changed_ false, so Release
        // has nothing to restore.
        if (!window_ || duration == 0 || (!folds() && !fades()))
            return;
        area_ = WindowServer::onScreenPart(window_);
        mask_ = window_->mask();
        opacity_ = window_->windowOpacity();
        changed_ = true;

        animation_.setStartValue(0.0);
        animation_.setEndValue(1.0);
        animation_.setDuration(duration);
        QObject::connect(&animation_, &QVariantAnimation::valueChanged, window_,
                         [this](const QVariant &progress) { draw(progress.toDouble()); });
        animation_.start();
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
        animation_.stop();
        // The key kept at construction is used because window_ is null once the window is
        // destroyed.
        animatedWindows().remove(windowKey_);
        if (!window_ || !changed_)
            return;
        window_->setWindowOpacity(opacity_);
        // An empty saved mask means the window had none, so it is cleared rather than set to an
        // empty region.
        if (mask_.isEmpty())
            window_->clearMask();
        else
            window_->setMask(mask_);
    }

private:
    bool folds() const { return type_ == typeFlip || type_ == typeCube; }
    bool fades() const { return type_ == typeWarpFade; }
    bool foldsTopToBottom() const { return option_ == optionUp || option_ == optionDown; }

    // progress 0 to 1: closed halfway, whole again at the end.
    void draw(double progress)
    {
        if (!window_)
            return;
        // The result is 1 at progress 0 and 1 and 0 at 0.5; at 0.25 it is about 0.71.
        const double open = std::abs(std::cos(pi * progress));
        if (fades()) {
            window_->setWindowOpacity(opacity_ * open);
            return;
        }
        // What is on screen of the window shows through a band about its middle that
        // narrows and widens again; its size and layout stay as they are.
        QRect band = area_;
        if (foldsTopToBottom()) {
            // At least one pixel stays visible. For an area 200 high at progress 0.25: height 141,
            // top moved down by (200-141)/2 = 29 to stay centred.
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
    QVariantAnimation animation_;
    QRect area_;
    QRegion mask_;
    qreal opacity_ = 1.0;
    bool changed_ = false;
    bool released_ = false;
};

} // namespace

std::unique_ptr<CGSTransitionMBS> AnimatingWindowServer::newTransition(const CGSTransitionRequestMBS &request)
{
    QWidget *window = request.Win ? request.Win->window() : nullptr;
    // No transition, and a null result, for a missing, hidden or minimized window, one already
    // animating, a platform without a real screen, or a window with nothing on screen.
    if (!window || !window->isWindow() || !window->isVisible() || window->isMinimized()
        || animatedWindows().contains(window) || !hasRealScreen()
        || WindowServer::onScreenPart(window).isEmpty())
        return nullptr;
    return std::make_unique<WindowTransition>(window, request.TransitionType, request.TransitionOption);
}

bool AnimatingWindowServer::hasRealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return QGuiApplication::primaryScreen() != nullptr
           && !TextRule::equals(platform, QStringLiteral("offscreen"))
           && !TextRule::equals(platform, QStringLiteral("minimal"));
}

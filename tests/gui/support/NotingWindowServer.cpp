/*
 * Takes the window server backend's place for the object's lifetime and records each transition
 * request. Each record holds the request's fields, its window's top-level window and whether that
 * window was visible. When grant is set, it returns a transition that writes "invoke", "wait" and
 * "release" lines with their seconds to log; otherwise it returns null.
 */
#include "NotingWindowServer.h"

namespace kyvtest {
namespace {

class NotingTransition final : public CGSTransitionMBS
{
public:
    explicit NotingTransition(QStringList *log)
        : log_(log)
    {}
    void Invoke(float seconds) override { log_->append(QStringLiteral("invoke %1").arg(seconds)); }
    void Wait(float seconds) override { log_->append(QStringLiteral("wait %1").arg(seconds)); }
    void Release() override { log_->append(QStringLiteral("release")); }

private:
    QStringList *log_;
};

} // namespace

NotingWindowServer::NotingWindowServer()
{
    WindowServer::setBackend(this);
}

NotingWindowServer::~NotingWindowServer()
{
    WindowServer::setBackend(nullptr);
}

std::unique_ptr<CGSTransitionMBS> NotingWindowServer::newTransition(
    const CGSTransitionRequestMBS &request)
{
    // A request without a widget is recorded with no window and as not visible.
    QWidget *window = request.Win ? request.Win->window() : nullptr;
    requests.append({request.TransitionType, request.TransitionOption, request.HasBackGround,
                     request.HasBackColor, window, window && window->isVisible()});
    if (!grant)
        return nullptr;
    return std::make_unique<NotingTransition>(&log);
}

} // namespace kyvtest

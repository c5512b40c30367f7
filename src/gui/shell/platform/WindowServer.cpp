/*
 * Routes every transition request to the backend in force, which is either the animating server or
 * a replacement pointer that the caller keeps alive.
 */
#include "shell/platform/WindowServer.h"

#include "shell/platform/WindowAnimation.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

std::unique_ptr<CGSTransitionMBS> CGSConnectionMBS::NewTransition(
    const CGSTransitionRequestMBS &request) const
{
    return WindowServer::backend().newTransition(request);
}

namespace WindowServer {
namespace {
WindowServerBackend *replacement = nullptr;
} // namespace

WindowServerBackend &backend()
{
    static AnimatingWindowServer animating;
    // The replacement is checked on every call, so setBackend takes effect from the next request.
    return replacement ? *replacement : animating;
}

void setBackend(WindowServerBackend *backend)
{
    replacement = backend;
}

QRect onScreenPart(const QWidget *window)
{
    if (!window)
        return QRect();
    QRegion screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens += screen->geometry();
    const QRect global(window->mapToGlobal(QPoint(0, 0)), window->size());
    // The union of all screens is intersected with the window's global rectangle and then shifted
    // back by its corner. For example, a window at global x -100 and 300 wide, on a screen
    // starting at 0, gives x 100 and width 200.
    return (screens & global).boundingRect().translated(-global.topLeft());
}

} // namespace WindowServer

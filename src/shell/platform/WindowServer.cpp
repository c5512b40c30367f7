/*
 * Routes the connection's transition requests to a backend: the replacement given to setBackend
 * when there is one, otherwise one AnimatingWindowServer made on first use. Passing null brings
 * that one back; the replacement is not owned.
 */
#include "shell/platform/WindowServer.h"

#include "shell/platform/WindowAnimation.h"

std::unique_ptr<CGSTransitionMBS> CGSConnectionMBS::NewTransition(const CGSTransitionRequestMBS &request) const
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
    return replacement ? *replacement : animating;
}

void setBackend(WindowServerBackend *backend)
{
    replacement = backend;
}

} // namespace WindowServer

#pragma once

#include <QPointer>
#include <QWidget>
#include <QtGlobal>

#include <memory>

// The window server's transition effects as the program reaches them: a
// connection, the window as the server knows it, a request that describes the
// effect, and the transition the server grants for the request.

class CGSWindowMBS
{
public:
    explicit CGSWindowMBS(QWidget *window = nullptr)
        : window_(window)
    {}
    QWidget *window() const { return window_.data(); }

private:
    QPointer<QWidget> window_;
};

struct CGSTransitionRequestMBS
{
    // The server's own numbers; a new request plays no effect (type 0).
    qint32 TransitionType = 0;
    qint32 TransitionOption = 0;
    // Whether the server draws a backdrop behind the window; this server never does.
    bool HasBackGround = false;
    bool HasBackColor = false;
    const CGSWindowMBS *Win = nullptr;
};

class CGSTransitionMBS
{
public:
    virtual ~CGSTransitionMBS() = default;
    // Starts the effect over the duration and returns at once.
    virtual void Invoke(float seconds) = 0;
    // Returns when the duration has passed; no user input is handled meanwhile.
    virtual void Wait(float seconds) = 0;
    // Gives the transition back; the window is left as it was before the effect.
    virtual void Release() = 0;
};

class WindowServerBackend
{
public:
    virtual ~WindowServerBackend() = default;
    // The transition for the request, or nullptr when the server refuses it.
    virtual std::unique_ptr<CGSTransitionMBS> newTransition(
        const CGSTransitionRequestMBS &request) = 0;
};

class CGSConnectionMBS
{
public:
    CGSWindowMBS CGSWindow(QWidget *window) const { return CGSWindowMBS(window); }
    std::unique_ptr<CGSTransitionMBS> NewTransition(const CGSTransitionRequestMBS &request) const;
};

namespace WindowServer {

WindowServerBackend &backend();
// Installs a replacement (tests); nullptr restores the animating window server.
void setBackend(WindowServerBackend *replacement);

// The part of the window that the screens show, in the window's own coordinates;
// empty when none. A window may be saved far larger than any screen: what the
// server draws for it follows this part, not the window's size.
QRect onScreenPart(const QWidget *window);

} // namespace WindowServer

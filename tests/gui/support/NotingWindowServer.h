#pragma once

#include "shell/platform/WindowServer.h"

#include <QList>
#include <QStringList>

namespace kyvtest {

// Stands in for the window server while it lives: keeps each request, and grants it
// with a transition that only notes its steps in the log, or refuses it (the default,
// so that no closing window holds a test for a second).
class NotingWindowServer final : public WindowServerBackend
{
public:
    struct Seen
    {
        qint32 type;
        qint32 option;
        bool hasBackGround;
        bool hasBackColor;
        QWidget *window;
        bool windowVisible; // the window was on screen when the transition was asked for
    };

    NotingWindowServer();
    ~NotingWindowServer() override;

    std::unique_ptr<CGSTransitionMBS> newTransition(
        const CGSTransitionRequestMBS &request) override;

    bool grant = false;
    QList<Seen> requests;
    QStringList log;
};

} // namespace kyvtest

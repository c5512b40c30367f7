/*
 * Plays a window-server transition on one widget. The effect and direction names are turned into
 * the server's numbers through two tables, and the request is built around the widget's server
 * window. The transition is then invoked, waited for and released. When the server gives no
 * transition, the function only returns, with a box when reportFailure is 1.
 */
#include "shell/Transitions.h"

#include "shell/Exceptions.h"
#include "shell/MessageBoxes.h"
#include "shell/TextRule.h"
#include "shell/platform/WindowServer.h"

#include <QWidget>

namespace mCodebaseStd {
namespace {

struct NamedNumber
{
    const char *name;
    qint32 number;
};

// The window server's transition types and options, compared in this order.
const NamedNumber effectTypes[] = {{"WarpFade", 5}, {"Flip", 9}, {"Cube", 7}};
const NamedNumber directionOptions[] = {{"Up", 8}, {"Down", 0}, {"Left", 1}, {"Right", 2}};

// Sets the number of the first equal name; an unknown name leaves it as it was.
template <size_t N>
void lookUp(const NamedNumber (&table)[N], const QString &name, qint32 &number)
{
    // The table is scanned from its first row, so the first equal name wins.
    for (const NamedNumber &row : table) {
        if (TextRule::equals(name, QString::fromLatin1(row.name))) {
            number = row.number;
            return;
        }
    }
}

} // namespace

void sFXWindowTransition(const QString &effect, const QString &direction, qint32 seconds,
                         qint32 reportFailure, QWidget *window)
{
    CGSConnectionMBS connection;
    const CGSWindowMBS serverWindow = connection.CGSWindow(window);
    CGSTransitionRequestMBS request;
    lookUp(effectTypes, effect, request.TransitionType);
    lookUp(directionOptions, direction, request.TransitionOption);
    request.HasBackGround = false;
    request.HasBackColor = false;
    // Points at the local serverWindow, which lives until the function returns, past Invoke and
    // Wait.
    request.Win = &serverWindow;

    const std::unique_ptr<CGSTransitionMBS> transition = connection.NewTransition(request);
    if (!transition) {
        if (reportFailure == 1)
            sDisplayWarningMessage(QStringLiteral("CGS Transition Failed ..."));
        return;
    }
    if (!window)
        throw NilObjectException("no window to refresh");
    // The widget's visible part is drawn before the transition runs.
    window->repaint(WindowServer::onScreenPart(window));
    // Whole seconds are converted to float: seconds 2 gives 2.0 for both Invoke and Wait, so the
    // call blocks for about two seconds.
    const float duration = float(seconds);
    transition->Invoke(duration);
    transition->Wait(duration);
    transition->Release();
}

} // namespace mCodebaseStd

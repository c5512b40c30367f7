#include "shell/platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace TerminationSignals {
namespace {

// The handler only writes the signal's number here; the event loop reads it.
int wakeUp[2] = {-1, -1};
int receivedSignal = 0;

extern "C" void onSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that is still to be taken.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &number, 1);
    errno = savedErrno;
}

int statusOf(int signal)
{
    return signal == 0 ? 0 : 128 + signal;
}

// Also outside the event loop: a launch that only hands its documents over runs none.
void takeSignals()
{
    unsigned char number = 0;
    while (wakeUp[0] >= 0 && ::read(wakeUp[0], &number, 1) == 1) {
        if (receivedSignal == 0)
            receivedSignal = number;
    }
    if (receivedSignal != 0)
        QCoreApplication::exit(statusOf(receivedSignal));
}

} // namespace

void install()
{
    if (wakeUp[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &takeSignals);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // One ignored at start stays so, as nohup and a script's background jobs want it.
        struct sigaction before = {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

bool received()
{
    takeSignals();
    return receivedSignal != 0;
}

int exitStatus()
{
    takeSignals();
    return statusOf(receivedSignal);
}

void endBySignal()
{
    takeSignals();
    if (receivedSignal == 0)
        return;
    std::signal(receivedSignal, SIG_DFL);
    std::raise(receivedSignal);
}

} // namespace TerminationSignals

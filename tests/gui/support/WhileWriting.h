#pragma once

#include <QTimer>

#include <functional>

class wMain;

namespace kyvtest {

// Counts the event loop's turns while a file action writes (from "Writing File ..."
// until "Finished: ..." goes up) and runs a step on the given turn: the first turn is
// the row's own, each further one a chunk's.
class WhileWriting
{
public:
    WhileWriting(const wMain *window, int turn, std::function<void()> step);
    WhileWriting(const WhileWriting &) = delete;
    WhileWriting &operator=(const WhileWriting &) = delete;

    // The action is over: no more polling.
    void stop() { poll_.stop(); }

    int turns = 0;

private:
    QTimer poll_;
    bool writing_ = false;
};

} // namespace kyvtest

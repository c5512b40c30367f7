#pragma once

// A case whose fault would hang the test program or eat its memory runs again,
// alone, in a child process of the test program that is killed past a limit: the
// fault then fails that case instead of stopping the whole run.
namespace kyvtest {

// In the test program: runs the current case (function and data row) in a child and
// fails it when the child fails or does not end within limitMs; returns false. In the
// child: returns true, and the case goes on there.
bool continueInChild(int limitMs, const char *file, int line);

} // namespace kyvtest

#define KYV_CONTINUE_IN_CHILD(limitMs)                                                             \
    do {                                                                                           \
        if (!kyvtest::continueInChild(limitMs, __FILE__, __LINE__))                                \
            return;                                                                                \
    } while (false)

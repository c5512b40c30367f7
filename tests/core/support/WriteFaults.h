#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <csignal>

#include <sys/resource.h>

namespace kyvtest {

// The two ways tests make writes fail past a number of bytes, with no privilege and
// nothing in the program that knows of a test:
enum class WriteFault {
    FullDisk,      // a disk that fills up (ENOSPC), played by this test program's write(2)
    FileSizeLimit, // the system's file size limit for this process (EFBIG)
};

// While it lives, writes to a regular file past room bytes of it fail the way given, in
// every thread: a write across the limit stops there and the next one fails. The full
// disk spares the standard channels. Under a file size limit SIGXFSZ is ignored
// meanwhile, or it would end the process.
class FailingWrites
{
public:
    FailingWrites(WriteFault fault, qint64 room);
    ~FailingWrites();
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;
    // False when the fault could not be set up.
    bool active() const { return active_; }
    // The system's words for the failure.
    QString reason() const;

private:
    WriteFault fault_;
    qint64 previousRoom_ = -1;
    rlimit previousLimit_{};
    struct sigaction previousAction_
    {};
    bool active_ = false;
};

// While it lives, the test program's own fdatasync(2) holds every flush until release(), in
// every thread, as a slow disk (a USB stick, a network folder) does. A flush still held
// after ten seconds goes on by itself, so code that waits for it where it should not
// ends; heldUntilReleased() then tells.
class HeldFlush
{
public:
    HeldFlush();
    ~HeldFlush();
    HeldFlush(const HeldFlush &) = delete;
    HeldFlush &operator=(const HeldFlush &) = delete;
    // A flush waits now.
    bool holding() const;
    // Lets every flush go on, now and later.
    void release();
    // No flush went on by itself.
    bool heldUntilReleased() const;
};

// Calls add once for each fault, with a name for a table row.
template <typename Add>
void forEachWriteFault(Add add)
{
    add(WriteFault::FullDisk, "full disk");
    add(WriteFault::FileSizeLimit, "file size limit");
}

} // namespace kyvtest

Q_DECLARE_METATYPE(kyvtest::WriteFault)

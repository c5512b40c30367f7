#include "WriteFaults.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The room of each regular file while a full disk is declared; below 0 while none is.
std::atomic<qint64> fullDiskRoom{-1};

struct FlushHold
{
    std::mutex mutex;
    std::condition_variable opened;
    bool active = false;
    bool open = false;
    int waiting = 0;
    bool wentOnByItself = false;
};

FlushHold &flushHold()
{
    static FlushHold hold;
    return hold;
}

} // namespace

// The test program's own fdatasync(2), found before the C library's like write(2) below:
// a slow disk is played here, so the program needs no switch of its own for it.
extern "C" int fdatasync(int fd)
{
    FlushHold &hold = flushHold();
    {
        std::unique_lock<std::mutex> lock(hold.mutex);
        if (hold.active) {
            ++hold.waiting;
            if (!hold.opened.wait_for(lock, std::chrono::seconds(10),
                                      [&hold] { return hold.open; }))
                hold.wentOnByItself = true;
            --hold.waiting;
        }
    }
    return int(::syscall(SYS_fdatasync, fd));
}

// The test program's own write(2), found before the C library's by the program under test
// and by Qt: a full disk is played here, at the file descriptor, so the program's write
// loop needs no switch of its own for it.
extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    const qint64 room = fullDiskRoom.load();
    struct stat status = {};
    if (room >= 0 && size > 0 && fd > STDERR_FILENO && ::fstat(fd, &status) == 0
        && S_ISREG(status.st_mode)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= room) {
            errno = ENOSPC;
            return -1;
        }
        if (at >= 0)
            size = std::min(size, size_t(room - at));
    }
    return ::syscall(SYS_write, fd, data, size);
}

namespace kyvtest {

FailingWrites::FailingWrites(WriteFault fault, qint64 room)
    : fault_(fault)
{
    if (fault == WriteFault::FullDisk) {
        previousRoom_ = fullDiskRoom.exchange(room);
        active_ = true;
        return;
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (::getrlimit(RLIMIT_FSIZE, &previousLimit_) != 0
        || ::sigaction(SIGXFSZ, &ignore, &previousAction_) != 0)
        return;
    rlimit lowered = previousLimit_;
    lowered.rlim_cur = rlim_t(room);
    active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    if (!active_)
        ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

FailingWrites::~FailingWrites()
{
    if (!active_)
        return;
    if (fault_ == WriteFault::FullDisk) {
        fullDiskRoom = previousRoom_;
        return;
    }
    // Raising the soft limit back up to the hard one needs no privilege either.
    ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

HeldFlush::HeldFlush()
{
    FlushHold &hold = flushHold();
    const std::lock_guard<std::mutex> lock(hold.mutex);
    hold.active = true;
    hold.open = false;
    hold.wentOnByItself = false;
}

HeldFlush::~HeldFlush()
{
    release();
    FlushHold &hold = flushHold();
    const std::lock_guard<std::mutex> lock(hold.mutex);
    hold.active = false;
}

bool HeldFlush::holding() const
{
    FlushHold &hold = flushHold();
    const std::lock_guard<std::mutex> lock(hold.mutex);
    return hold.waiting > 0;
}

void HeldFlush::release()
{
    FlushHold &hold = flushHold();
    {
        const std::lock_guard<std::mutex> lock(hold.mutex);
        hold.open = true;
    }
    hold.opened.notify_all();
}

bool HeldFlush::heldUntilReleased() const
{
    FlushHold &hold = flushHold();
    const std::lock_guard<std::mutex> lock(hold.mutex);
    return !hold.wentOnByItself;
}

QString FailingWrites::reason() const
{
    return QString::fromLocal8Bit(std::strerror(fault_ == WriteFault::FullDisk ? ENOSPC : EFBIG));
}

} // namespace kyvtest

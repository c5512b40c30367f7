/*
 * Makes a test's writes fail in one of two ways, chosen by the fault. For FullDisk, fullDisk_ is
 * built from the room. Otherwise the file-size soft limit is lowered to the room with SIGXFSZ
 * ignored, and the destructor puts both back. reason() gives the system's text for the matching
 * error.
 */
#include "WriteFaults.h"

#include <cerrno>
#include <cstring>

namespace kyvtest {

FailingWrites::FailingWrites(WriteFault fault, qint64 room)
    : fault_(fault)
{
    if (fault == WriteFault::FullDisk) {
        fullDisk_.emplace(room);
        active_ = true;
        return;
    }
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, the write
    // fails with EFBIG instead.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (::getrlimit(RLIMIT_FSIZE, &previousLimit_) != 0
        || ::sigaction(SIGXFSZ, &ignore, &previousAction_) != 0)
        return;
    rlimit lowered = previousLimit_;
    lowered.rlim_cur = rlim_t(room);
    active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    // active_ stays false, so the destructor leaves the limit and the signal alone.
    if (!active_)
        ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

FailingWrites::~FailingWrites()
{
    if (fault_ != WriteFault::FileSizeLimit || !active_)
        return;
    // Raising the soft limit back up to the hard one needs no privilege either.
    ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

QString FailingWrites::reason() const
{
    // The text follows the process locale.
    return QString::fromLocal8Bit(std::strerror(fault_ == WriteFault::FullDisk ? ENOSPC : EFBIG));
}

} // namespace kyvtest

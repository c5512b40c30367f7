#include "shell/platform/OutputFile.h"

#include "shell/platform/HiddenOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the file system is played to lack, for tests; each level lacks what the ones
// before it lack too.
enum Lacking : int { lacksNothing, lacksUnnamedFiles, lacksHardLinks, lacksRenameNoReplace };
std::atomic<int> lacking{lacksNothing};
constexpr int attempts = 16;
// How often a caller waiting for the final flush or the naming gets its turn.
constexpr std::chrono::milliseconds waitingTurn(5);

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The open file's path through /proc, by which an unnamed file is given a name.
QByteArray selfPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QString hiddenPathIn(const QString &folder)
{
    return folder + QLatin1Char('/') + HiddenOutputs::newName();
}

// These return 0 when they worked, else the system's reason.
int linkFile(const QByteArray &from, const QByteArray &to, int flags)
{
    if (lacking >= lacksHardLinks)
        return EPERM;
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0 ? 0 : errno;
}

int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (lacking >= lacksRenameNoReplace)
        return EINVAL;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
        return errno;
    return 0;
}

// link(2)'s answers for a file system that holds no hard links.
bool noHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// For file systems with neither hard links nor a rename that refuses to replace: creating
// the target exclusively makes the name ours, and the rename then replaces only our own
// empty file. Only here can a crash leave an empty file under the name, killed between
// the two steps; these file systems offer no way without that gap.
int claimThenRename(const QByteArray &temporary, const QByteArray &target)
{
    const int claimed = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (claimed < 0)
        return errno;
    ::close(claimed);
    if (std::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

// The folder holds the name just given; syncing it keeps that name through a power cut.
// The output is in place already, so a folder that cannot be synced (some FUSE file
// systems refuse) changes nothing the caller could act on.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

OutputFile::OutputFile(const QString &target, IfTargetExists ifExists, NextFreePath nextFreePath)
    : target_(target.startsWith(QLatin1Char('/')) ? target
                                                  : QDir::currentPath() + QLatin1Char('/') + target)
    , ifExists_(ifExists)
    , nextFreePath_(std::move(nextFreePath))
{}

OutputFile::~OutputFile()
{
    discard();
}

IoOutcome<> OutputFile::open()
{
    const QFileInfo existing(target_);
    // As QSaveFile does, a link is followed and the file it leads to is replaced.
    if (ifExists_ == IfTargetExists::Replace && existing.isSymLink()
        && !existing.canonicalFilePath().isEmpty())
        target_ = existing.canonicalFilePath();

    struct stat status = {};
    bool exists = false;
    while ((exists = ::stat(native(target_).constData(), &status) == 0)
           && ifExists_ == IfTargetExists::Fail) {
        if (!takeNextFreePath(target_, freePathsTaken_))
            return IoOutcome<>::systemFailure(EEXIST);
    }
    folder_ = target_.left(qMax<qsizetype>(1, target_.lastIndexOf(QLatin1Char('/'))));
    int mode = -1;
    if (exists) {
        if (S_ISDIR(status.st_mode))
            return IoOutcome<>::systemFailure(EISDIR);
        if (!S_ISREG(status.st_mode))
            return IoOutcome<>::failure(QStringLiteral("Not a regular file"));
        mode = int(status.st_mode & 07777);
    }
    HiddenOutputs::removeStale(folder_);
    return openTemporary(mode);
}

IoOutcome<> OutputFile::openTemporary(int mode)
{
    int fd = -1;
#ifdef O_TMPFILE
    if (lacking == lacksNothing) {
        fd = ::open(native(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // The name is given through /proc, which a sandbox may lack.
        if (fd >= 0 && ::access(selfPath(fd).constData(), F_OK) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
#endif
    // Some file systems hold no unnamed files; a short hidden name does as well.
    for (int attempt = 0; fd < 0 && attempt < attempts; ++attempt) {
        const QString name = hiddenPathIn(folder_);
        fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return IoOutcome<>::systemFailure(errno);
    }
    if (fd < 0)
        return IoOutcome<>::systemFailure(EEXIST);
    fd_ = fd;
    // Held until the output is placed or discarded: a later run that finds the hidden
    // name can tell a writer at work from one that was killed. Without locks on the file
    // system the name is never taken for stale.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // A replaced file keeps its permissions, as far as the file system can hold them.
    if (mode >= 0)
        ::fchmod(fd_, mode_t(mode));
    return IoOutcome<>::success();
}

IoOutcome<> OutputFile::write(const char *data, qint64 size)
{
    if (fd_ < 0)
        return IoOutcome<>::systemFailure(EBADF);
    // The system may take part of a write; the rest is tried again, so a full disk
    // is told by its own reason.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return IoOutcome<>::systemFailure(errno);
        if (n == 0)
            return IoOutcome<>::systemFailure(EIO);
        data += n;
        size -= n;
    }
    return IoOutcome<>::success();
}

namespace {

// Runs work on a thread of its own and hands its result back, calling whileWaiting on this
// one until it ends; false once any call answered false. Without whileWaiting, or without
// a thread to be had, work runs here.
template <typename Work, typename Result>
bool runAside(const OutputFile::WhileWaiting &whileWaiting, const Work &work, Result &result)
{
    std::future<Result> running;
    if (whileWaiting) {
        try {
            running = std::async(std::launch::async, work);
        } catch (const std::system_error &) {
            // No thread to be had: the caller waits without its turns.
        }
    }
    if (!running.valid()) {
        result = work();
        return true;
    }
    bool wanted = true;
    while (running.wait_for(waitingTurn) != std::future_status::ready)
        wanted = whileWaiting() && wanted;
    result = running.get();
    return wanted;
}

} // namespace

IoOutcome<> OutputFile::commit(const WhileWaiting &whileWaiting)
{
    if (fd_ < 0 || committed_)
        return IoOutcome<>::systemFailure(EBADF);
    // Delayed write errors (a full disk on NFS) show here; the name waits for them.
    int flushed = 0;
    const int fd = fd_;
    const bool wanted = runAside(
        whileWaiting, [fd] { return ::fdatasync(fd) != 0 && errno != EINVAL ? errno : 0; },
        flushed);
    if (flushed != 0)
        return IoOutcome<>::systemFailure(flushed);
    if (!wanted) {
        discard();
        return IoOutcome<>::systemFailure(ECANCELED);
    }
    // Named now, the output stays in place whatever the caller answers meanwhile.
    Naming naming{target_, temporary_, freePathsTaken_, 0};
    static_cast<void>(runAside(
        whileWaiting, [this, naming] { return named(naming); }, naming));
    target_ = naming.target;
    temporary_ = naming.temporary;
    freePathsTaken_ = naming.freePathsTaken;
    if (naming.error != 0)
        return IoOutcome<>::systemFailure(naming.error);
    committed_ = true;
    closeFile();
    return IoOutcome<>::success();
}

OutputFile::Naming OutputFile::named(Naming naming) const
{
    if (ifExists_ == IfTargetExists::Replace) {
        naming.error = replaceTarget(naming);
    } else {
        // Another writer may have taken the name since the output was opened.
        do
            naming.error = takeFreeName(naming);
        while (naming.error == EEXIST && takeNextFreePath(naming.target, naming.freePathsTaken));
    }
    if (naming.error == 0)
        syncFolder(folder_);
    return naming;
}

int OutputFile::takeFreeName(Naming &naming) const
{
    const QByteArray target = native(naming.target);
    // An unnamed file gets the target's name only if nobody has it.
    if (naming.temporary.isEmpty())
        return linkFile(selfPath(fd_), target, AT_SYMLINK_FOLLOW);
    // So does a second link to a hidden one, which then loses its hidden name. Killed
    // between the two, the output stands under both, and the hidden one is swept away by
    // a later run.
    const QByteArray temporary = native(naming.temporary);
    int error = linkFile(temporary, target, 0);
    if (error == 0) {
        ::unlink(temporary.constData());
    } else if (noHardLinks(error)) {
        // Without hard links (FAT, exFAT) a rename that refuses a taken name does it in
        // one step.
        error = renameNoReplace(temporary, target);
        if (error == EINVAL || error == ENOSYS)
            error = claimThenRename(temporary, target);
    }
    if (error == 0)
        naming.temporary.clear();
    return error;
}

int OutputFile::replaceTarget(Naming &naming) const
{
    const QByteArray target = native(naming.target);
    if (naming.temporary.isEmpty()) {
        const QByteArray self = selfPath(fd_);
        // A name nobody has is given at once.
        const int error = linkFile(self, target, AT_SYMLINK_FOLLOW);
        if (error != EEXIST)
            return error;
        // Replacing: a short name first, then the rename over the target.
        for (int attempt = 0; naming.temporary.isEmpty() && attempt < attempts; ++attempt) {
            const QString name = hiddenPathIn(folder_);
            const int linked = linkFile(self, native(name), AT_SYMLINK_FOLLOW);
            if (linked == 0)
                naming.temporary = name;
            else if (linked != EEXIST)
                return linked;
        }
        if (naming.temporary.isEmpty())
            return EEXIST;
    }
    if (std::rename(native(naming.temporary).constData(), target.constData()) != 0)
        return errno;
    naming.temporary.clear();
    return 0;
}

bool OutputFile::takeNextFreePath(QString &target, int &freePathsTaken) const
{
    if (!nextFreePath_ || ++freePathsTaken > attempts)
        return false;
    const QString next = nextFreePath_();
    if (next.isEmpty())
        return false;
    target = next;
    return true;
}

void OutputFile::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void OutputFile::discard()
{
    if (committed_)
        return;
    // The name goes before the lock, so no other run takes the file for stale meanwhile.
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
    closeFile();
}

OutputFile::NamedTemporaryOnly::NamedTemporaryOnly(bool on)
    : previous_(lacking)
{
    if (on)
        lacking = qMax(previous_, int(lacksUnnamedFiles));
}

OutputFile::NamedTemporaryOnly::~NamedTemporaryOnly()
{
    lacking = previous_;
}

OutputFile::WithoutHardLinks::WithoutHardLinks(bool renameNoReplace)
    : previous_(lacking)
{
    lacking = qMax(previous_, int(renameNoReplace ? lacksHardLinks : lacksRenameNoReplace));
}

OutputFile::WithoutHardLinks::~WithoutHardLinks()
{
    lacking = previous_;
}

#include "shell/platform/HiddenOutputs.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HiddenOutputs {
namespace {

const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int base = 36;
const QLatin1String prefix(".kyv");
// After the prefix: the writer's id, then random letters, then the check letter.
constexpr int idLength = 5; // 36^5 is past the largest process id Linux gives
constexpr int randomLength = nameLength - 4 - idLength - 1;

int valueOf(QChar letter)
{
    const char c = letter.toLatin1();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

QChar checkLetter(const QString &body)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i)
        sum = (sum * 7 + (i + 1) * body.at(i).unicode()) % 9973;
    return QLatin1Char(digits[sum % base]);
}

bool writerRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString newName()
{
    QString name = prefix;
    QString id;
    for (qint64 pid = ::getpid(); id.size() < idLength; pid /= base)
        id.prepend(QLatin1Char(digits[pid % base]));
    name += id;
    for (int i = 0; i < randomLength; ++i)
        name += QLatin1Char(digits[QRandomGenerator::global()->bounded(base)]);
    return name + checkLetter(name);
}

qint64 writerOf(const QString &name)
{
    if (name.size() != nameLength || !name.startsWith(prefix))
        return 0;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        if (valueOf(name.at(i)) < 0)
            return 0;
    }
    if (checkLetter(name.left(nameLength - 1)) != name.back())
        return 0;
    qint64 pid = 0;
    for (qsizetype i = prefix.size(); i < prefix.size() + idLength; ++i)
        pid = pid * base + valueOf(name.at(i));
    return pid;
}

void removeStale(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int at = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        const qint64 pid = writerOf(QFile::decodeName(name));
        if (pid <= 0 || writerRuns(pid))
            continue;
        // Never opens what is not a regular file: a device may act on being opened.
        struct stat named = {};
        if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)
            || named.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(at, name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened = {};
        struct stat still = {};
        // A lock that cannot be had (a live writer elsewhere, or no locks on this file
        // system) keeps the file; so does a name that meanwhile went to another file.
        if (::fstat(fd, &opened) == 0 && sameFile(opened, named)
            && ::flock(fd, LOCK_SH | LOCK_NB) == 0
            && ::fstatat(at, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(still, named))
            ::unlinkat(at, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace HiddenOutputs

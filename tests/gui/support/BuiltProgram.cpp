/*
 * Drives the built program from outside for GUI tests. ProgramHome gives the program a private
 * home with quiet settings. BuiltProgram starts it as a child process, either directly or through
 * setpriv as another user, while LaunchedProgram adopts a program the desktop started and learns
 * its pid from its window. Every window lookup and keystroke goes through the xdotool command:
 * shownWindowsOf builds the search, and waitForOne polls it until exactly one window matches.
 * BuiltProgram lets QProcess collect its process, whereas LaunchedProgram collects it with
 * waitpid, which only works once adoptOrphans has made this process a subreaper.
 */
#include "BuiltProgram.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <functional>

#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kyvtest {
namespace {

// Started when BuiltProgram has no executable of its own, and copied by programForOthers for runs
// as another user.
const QString program = QStringLiteral(KYV_BUILD_DIR "/kyvdecrypt");

// The windows on screen of the process, or of any program when it has no id, those with
// this title when one is given.
QStringList shownWindowsOf(std::optional<qint64> processId, const QString &title)
{
    // With --all, every given condition must match, so pid and name combine as an AND;
    // --onlyvisible leaves out windows that are not mapped.
    QStringList arguments = {QStringLiteral("search"), QStringLiteral("--all"),
                             QStringLiteral("--onlyvisible")};
    if (processId)
        arguments << QStringLiteral("--pid") << QString::number(*processId);
    // xdotool matches the name as a regular expression, so the anchors make it an exact match: the
    // title "Open" does not find "Open file".
    if (!title.isEmpty())
        arguments << QStringLiteral("--name") << QLatin1Char('^') + title + QLatin1Char('$');
    // A failed xdotool run reads as no windows; otherwise xdotool prints one window id per line.
    return xdotool(arguments).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The one window the search finds, once it is on screen; empty when it never comes.
QString waitForOne(const std::function<QStringList()> &search, int limitMs)
{
    QStringList found;
    // Each search result is kept, so the id returned comes from the poll that succeeded; zero
    // matches and two or more matches both keep waiting.
    if (!QTest::qWaitFor([&] { return (found = search()).size() == 1; }, limitMs))
        return QString();
    return found.first();
}

bool typeKeys(const QString &window, const QStringList &xdotoolArguments)
{
    // --sync waits until the window really has the focus, so the keys do not land elsewhere; the
    // keys are typed only if focusing succeeded.
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).has_value()
           && xdotool(xdotoolArguments).has_value();
}

// The build tree may lie in a folder that other users cannot enter (a clone in root's
// home): another user runs a copy of the program and its pictures in a shared folder.
QString programForOthers()
{
    // Static, so the copy is made once per test process and its folder lasts until the process
    // ends, shared by every program started as the other user.
    static QTemporaryDir copy;
    // A single failed copy or mkpath makes the result false for the whole run, and start then
    // refuses to launch.
    static const bool made = [] {
        const QString buildPictures = QStringLiteral(KYV_BUILD_DIR "/resources");
        const QString pictures = copy.filePath(QStringLiteral("resources"));
        if (!copy.isValid() || !QFile::copy(program, copy.filePath(QStringLiteral("kyvdecrypt")))
            || !QDir().mkpath(pictures))
            return false;
        for (const QString &name : QDir(buildPictures).entryList(QDir::Files)) {
            if (!QFile::copy(buildPictures + QLatin1Char('/') + name,
                             pictures + QLatin1Char('/') + name))
                return false;
        }
        // Files are made owner-writable and readable by all, while folders and the program are
        // also made executable by all (0644 against 0755), so the other user can enter them and
        // run the program.
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                              | QFile::ReadOther;
        const auto enterable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        bool shared = QFile::setPermissions(copy.path(), enterable)
                      && QFile::setPermissions(pictures, enterable)
                      && QFile::setPermissions(copy.filePath(QStringLiteral("kyvdecrypt")),
                                               enterable);
        // Once one permission fails, the && skips the remaining calls and the result stays false.
        for (const QString &name : QDir(pictures).entryList(QDir::Files))
            shared = shared && QFile::setPermissions(pictures + QLatin1Char('/') + name, readable);
        return shared;
    }();
    return made ? copy.filePath(QStringLiteral("kyvdecrypt")) : QString();
}

} // namespace

std::optional<OtherUser> otherUser()
{
    // Only a root process can switch to another user, so for anyone else there is no other user.
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd *nobody = ::getpwnam("nobody");
    // A "nobody" that maps to uid 0 would not be a different user.
    if (!nobody || nobody->pw_uid == 0)
        return std::nullopt;
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

ProgramHome::ProgramHome(std::optional<OtherUser> owner)
    : owner_(owner)
{
    // Each step runs only if the one before succeeded. The runtime folder is made owner-only
    // (0700), and the settings file turns off the start-up check and speech. handOverToOwner comes
    // last, so the chown covers everything made before it.
    valid_ =
        dir_.isValid() && QDir().mkpath(runtime())
        && QDir().mkpath(filePath(QStringLiteral(".config")))
        && QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && writeFile(filePath(QStringLiteral(".config/KyvDecrypt_2_GeneralSettings.ini")),
                     "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n")
        && handOverToOwner();
}

bool ProgramHome::handOverToOwner() const
{
    // Without an owner, the files already belong to the test's user.
    if (!owner_)
        return true;
    QProcess chown;
    // The owner is passed as "uid:gid", for example "65534:65534", and applied recursively to the
    // whole temporary folder.
    chown.start(QStringLiteral("chown"),
                {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(owner_->uid).arg(owner_->gid),
                 dir_.path()});
    // A chown that hangs for more than 10 s, crashes or exits nonzero counts as a failure.
    return chown.waitForFinished(10000) && chown.exitStatus() == QProcess::NormalExit
           && chown.exitCode() == 0;
}

QString ProgramHome::socketName() const
{
    // The uid in the name is the one the program runs as: the owner's when there is one, otherwise
    // the test's own effective uid, as in "runtime/kyvdecrypt-0.socket" under root.
    return runtime() + QStringLiteral("/kyvdecrypt-")
           + QString::number(owner_ ? owner_->uid : ::geteuid()) + QStringLiteral(".socket");
}

QProcessEnvironment ProgramHome::environment() const
{
    // Starts from the test's environment so the display settings carry over, then points every
    // per-user folder into the temporary home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = dir_.path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    // The box rule is appended to any existing rules instead of replacing them; in Qt's rule order
    // the later rule wins for that category.
    const QString rules = environment.value(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       (rules.isEmpty() ? QString() : rules + QLatin1Char(';'))
                           + QStringLiteral("kyvdecrypt.boxes.info=true"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

BuiltProgram::BuiltProgram(const QString &executable)
    : executable_(executable)
{}

BuiltProgram::~BuiltProgram()
{
    // A program that is still running when the object is destroyed is killed and collected.
    kill();
}

bool BuiltProgram::start(const QProcessEnvironment &environment, const QStringList &arguments,
                         std::optional<OtherUser> as)
{
    process_.setProcessEnvironment(environment);
    // setpriv sets the real and effective ids, clears supplementary groups and then execs, so
    // processId() belongs to the program; the copy is used because the build tree may be closed to
    // that user.
    if (as) {
        const QString program = programForOthers();
        if (program.isEmpty())
            return false;
        // setpriv becomes the program: the process is the program's own.
        process_.start(QStringLiteral("setpriv"),
                       QStringList{QStringLiteral("--reuid=%1").arg(as->uid),
                                   QStringLiteral("--regid=%1").arg(as->gid),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                           + arguments);
    } else {
        // A given executable takes precedence over the build tree's program.
        process_.start(executable_.isEmpty() ? program : executable_, arguments);
    }
    // False if the process could not be started within 10 s.
    return process_.waitForStarted(10000);
}

bool BuiltProgram::endsCleanly(int limitMs)
{
    // waitForFinished answers false for a program that has already ended.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(limitMs)) {
        qWarning("the program is still running after %d ms", limitMs);
        return false;
    }
    // A crash gives CrashExit whatever its exit code, so only a normal exit with 0 passes.
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0)
        return true;
    qWarning("the program ended %s with status %d",
             process_.exitStatus() == QProcess::NormalExit ? "normally" : "by a crash",
             process_.exitCode());
    return false;
}

bool BuiltProgram::waitForEnd(int limitMs)
{
    // waitForFinished answers false for a program that has already ended.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(limitMs);
}

void BuiltProgram::kill()
{
    // The wait lets QProcess collect the killed process, so its state becomes NotRunning and no
    // zombie remains.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

QStringList BuiltProgram::shownWindows(const QString &title) const
{
    // QProcess reports 0 as the id of a process that is not running, and that id would not name
    // the program in the search.
    if (process_.state() == QProcess::NotRunning)
        return {};
    return shownWindowsOf(process_.processId(), title);
}

QString BuiltProgram::waitForWindow(const QString &title, int limitMs) const
{
    return waitForOne([&] { return shownWindows(title); }, limitMs);
}

bool BuiltProgram::waitForShownTitles(const QStringList &titles, int limitMs) const
{
    // Titles are compared as sorted lists, so order does not matter but counts do: two windows
    // titled "A" do not match a wanted {"A"}. A name that cannot be read counts as an empty title.
    return QTest::qWaitFor(
        [&] {
            QStringList shown;
            for (const QString &window : shownWindows())
                shown.append(
                    xdotool({QStringLiteral("getwindowname"), window}).value_or(QString()));
            shown.sort();
            QStringList wanted = titles;
            wanted.sort();
            return shown == wanted;
        },
        limitMs);
}

bool BuiltProgram::keys(const QString &window, const QStringList &xdotoolArguments) const
{
    return typeKeys(window, xdotoolArguments);
}

QString BuiltProgram::errors()
{
    // Standard error is accumulated on each call, because output that has been read once cannot be
    // read again.
    errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return errors_;
}

QString notEndedBy(const QProcess &process, int signal, int limitMs)
{
    // pidfd_open is called through syscall; the descriptor becomes readable when the process ends,
    // so poll can wait with a limit without collecting the process.
    const auto pid = pid_t(process.processId());
    const auto watch = int(::syscall(SYS_pidfd_open, pid, 0));
    if (watch < 0)
        return QStringLiteral("the process cannot be watched");
    pollfd ended{watch, POLLIN, 0};
    // poll returns 1 only when the descriptor is ready; a timeout gives 0 and an error gives -1.
    const bool gone = ::poll(&ended, 1, limitMs) == 1;
    ::close(watch);
    // Only looked at (WNOWAIT): the status stays for QProcess.
    siginfo_t info = {};
    // A failed waitid, or an answer for another pid, is reported like a timeout.
    if (!gone || ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 || info.si_pid != pid)
        return QStringLiteral("still running after %1 ms").arg(limitMs);
    // A program that calls exit(3) gives "exited with status 3"; other codes, such as a core dump,
    // give "ended otherwise".
    if (info.si_code == CLD_EXITED)
        return QStringLiteral("exited with status %1").arg(info.si_status);
    if (info.si_code != CLD_KILLED)
        return QStringLiteral("ended otherwise (%1)").arg(info.si_code);
    // For example, expecting SIGTERM (15) but finding SIGKILL (9) gives "ended by signal 9".
    if (info.si_status != signal)
        return QStringLiteral("ended by signal %1").arg(info.si_status);
    return QString();
}

bool LaunchedProgram::adoptOrphans()
{
    // As a subreaper, this process inherits its orphaned descendants instead of init, so waitpid
    // can collect the program once its launcher has exited.
    return ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

LaunchedProgram::~LaunchedProgram()
{
    kill();
}

QString LaunchedProgram::waitForWindow(const QString &title, int limitMs)
{
    // Windows of any program are searched here, because the launched program's pid is not known
    // yet.
    const QString window = waitForOne([&] { return shownWindowsOf(std::nullopt, title); }, limitMs);
    bool isNumber = false;
    // An empty window, a non-numeric answer or a pid of 0 or below leaves the program untaken and
    // pid_ unchanged.
    const pid_t pid = window.isEmpty() ? 0
                                       : pid_t(xdotool({QStringLiteral("getwindowpid"), window})
                                                   .value_or(QString())
                                                   .toLong(&isNumber));
    if (!isNumber || pid <= 0)
        return QString();
    pid_ = pid;
    return window;
}

QStringList LaunchedProgram::shownWindows(const QString &title) const
{
    if (pid_ == 0 || status_)
        return {};
    return shownWindowsOf(pid_, title);
}

bool LaunchedProgram::keys(const QString &window, const QStringList &xdotoolArguments) const
{
    return typeKeys(window, xdotoolArguments);
}

bool LaunchedProgram::waitForEnd(int limitMs)
{
    // Without a pid there is nothing to wait for, so the answer is false at once.
    return pid_ != 0
           && QTest::qWaitFor(
               [&] {
                   int status = 0;
                   // WNOHANG keeps each poll from blocking; once the status is stored, later polls
                   // skip waitpid, since a collected pid cannot be waited for again.
                   if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
                       status_ = status;
                   return status_.has_value();
               },
               limitMs);
}

bool LaunchedProgram::endedCleanly() const
{
    // A program killed by a signal is not WIFEXITED, so it never counts as clean.
    return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0;
}

void LaunchedProgram::kill()
{
    // After SIGKILL, the wait collects the pid and sets status_, so a second kill does nothing.
    if (pid_ != 0 && !status_) {
        ::kill(pid_, SIGKILL);
        waitForEnd(10000);
    }
}

bool installBuild(const QString &prefix, const QString &destdir)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty()) {
        qWarning("cmake is not on the path");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited DESTDIR would stage the install elsewhere, so it is dropped unless the caller
    // gives one.
    environment.remove(QStringLiteral("DESTDIR"));
    if (!destdir.isEmpty())
        environment.insert(QStringLiteral("DESTDIR"), destdir);
    QProcess install;
    install.setProcessEnvironment(environment);
    // cmake's errors go to the test's own standard error, where a failed install can be read.
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.start(cmake, {QStringLiteral("--install"), QStringLiteral(KYV_BUILD_DIR),
                          QStringLiteral("--prefix"), prefix});
    // The install has up to 120 s to end normally with status 0.
    return install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit
           && install.exitCode() == 0;
}

std::optional<QString> xdotool(const QStringList &arguments, int limitMs)
{
    // Looked up once per process; if it is not found, the bare name is tried and QProcess fails to
    // start it when it is missing.
    static const QString found = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QProcess process;
    process.start(found.isEmpty() ? QStringLiteral("xdotool") : found, arguments);
    // On timeout the process is killed and collected before nothing is returned.
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished(limitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // The trailing newline is trimmed so a single id or name can be compared directly.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString shownBox(const QString &headline, const QString &text)
{
    // A box is one line of the log: its line breaks are written as text there.
    return QStringLiteral("kyvdecrypt.boxes: ") + headline + QLatin1Char(' ')
           + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\x0a")) + QLatin1Char('\n');
}

} // namespace kyvtest

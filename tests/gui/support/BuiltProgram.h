#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/types.h>

// The built program as a desktop user meets it: started as its own process with a home of
// its own, as this user or as another one, or installed and started by the desktop, its
// windows found and keys typed into them through the X server (xdotool), and the boxes it
// showed read from its log.
namespace kyvtest {

// The user that programs run as when a test needs a second user: "nobody" while the test
// runs as root, nothing otherwise (only root can start a process as another user).
struct OtherUser
{
    uid_t uid = 0;
    gid_t gid = 0;
};
std::optional<OtherUser> otherUser();

// HOME, the XDG folders and a private runtime folder in one temporary folder, with
// settings that keep the start quiet (no update check over the network, no speech).
// Owned by the other user when one is given, so that a program run as that user can
// use it.
class ProgramHome
{
public:
    explicit ProgramHome(std::optional<OtherUser> owner = std::nullopt);
    bool isValid() const { return valid_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    QString desktop() const { return dir_.filePath(QStringLiteral("Desktop")); }
    QString runtime() const { return dir_.filePath(QStringLiteral("runtime")); }
    // Gives what was made in the home since to its owner.
    bool handOverToOwner() const;
    // Where the program's hand-over socket lies in its runtime folder.
    QString socketName() const;
    // With the boxes' texts logged and the system's words in English.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir dir_;
    std::optional<OtherUser> owner_;
    bool valid_ = false;
};

class BuiltProgram
{
public:
    BuiltProgram() = default;
    // Another build of the program (an installed one), started as this user.
    explicit BuiltProgram(const QString &executable);
    ~BuiltProgram();
    BuiltProgram(const BuiltProgram &) = delete;
    BuiltProgram &operator=(const BuiltProgram &) = delete;

    bool start(const QProcessEnvironment &environment, const QStringList &arguments,
               std::optional<OtherUser> as = std::nullopt);
    QProcess &process() { return process_; }
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // Ended normally with status 0 within the limit.
    bool endsCleanly(int limitMs);
    // Waits within the limit for the program's end; false while it runs.
    bool waitForEnd(int limitMs);
    void kill();

    // The program's windows on screen, those with this title when one is given. A window of
    // another program that goes while xdotool looks fails the search: callers ask again.
    QStringList shownWindows(const QString &title = QString()) const;
    // The one window with this title once it is on screen; empty when it never comes.
    QString waitForWindow(const QString &title, int limitMs) const;
    // Waits until the program's windows on screen are exactly these titles.
    bool waitForShownTitles(const QStringList &titles, int limitMs) const;
    // Keys typed into the window, as at the keyboard, once it has the focus (each test has a
    // display of its own, so nothing else takes the focus meanwhile).
    bool keys(const QString &window, const QStringList &xdotoolArguments) const;
    // Everything the program wrote on standard error so far, unless its channels are forwarded.
    QString errors();

private:
    QProcess process_;
    QString errors_;
    QString executable_;
};

// Empty when the process ends by the signal within the limit (QProcess tells no signal);
// else how it ended, for the failure. QProcess still collects the process.
QString notEndedBy(const QProcess &process, int signal, int limitMs);

// The program as the desktop starts it (as "gio open" does): not a child of the test but
// found by its window. The test process adopts the orphans of its children, so the
// program's end and status are seen once its launcher has ended.
class LaunchedProgram
{
public:
    // Before the launch: the launcher's orphans become this process's children.
    static bool adoptOrphans();
    LaunchedProgram() = default;
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram &) = delete;
    LaunchedProgram &operator=(const LaunchedProgram &) = delete;

    // Takes the program whose window with this title comes on screen within the limit;
    // that window, or empty when none comes.
    QString waitForWindow(const QString &title, int limitMs);
    // As BuiltProgram's.
    QStringList shownWindows(const QString &title = QString()) const;
    bool keys(const QString &window, const QStringList &xdotoolArguments) const;
    // Waits within the limit for the program's end; false while it runs.
    bool waitForEnd(int limitMs);
    // Ended normally with status 0.
    bool endedCleanly() const;
    void kill();

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};

// The secret typed into the prompt, then Return, as a person does (a BuiltProgram or a
// LaunchedProgram).
template <class Program>
bool typeSecretAndContinue(const Program &program, const QString &prompt, const QString &secret)
{
    return program.keys(prompt, {QStringLiteral("type"), QStringLiteral("--delay"),
                                 QStringLiteral("20"), secret})
           && program.keys(prompt, {QStringLiteral("key"), QStringLiteral("Return")});
}

// Return on every window of the program but the prompt (the box that names the file) until
// the program ends, within the limit.
template <class Program>
bool dismissBoxesUntilEnded(Program &program, const QString &prompt, int limitMs)
{
    return QTest::qWaitFor(
        [&] {
            for (const QString &window : program.shownWindows()) {
                if (window != prompt)
                    program.keys(window, {QStringLiteral("key"), QStringLiteral("Return")});
            }
            return program.waitForEnd(500);
        },
        limitMs);
}

// The build installed by "cmake --install" into the prefix, staged under destdir when one is
// given (as a package is made), as a local install otherwise; false when the install fails.
bool installBuild(const QString &prefix, const QString &destdir = QString());

// xdotool's output, or nothing when it fails or does not end within the limit.
std::optional<QString> xdotool(const QStringList &arguments, int limitMs = 10000);

// The log line of a box as the program showed it: "WARNING:" or "INFORMATION:" and its text.
QString shownBox(const QString &headline, const QString &text);

} // namespace kyvtest

#pragma once

#include "shell/Outcome.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// An output written beside its target and put in place only when complete; until
// commit() it has no name of its own, or a short hidden one (HiddenOutputs) where the
// file system cannot hold unnamed files. No step needs a name longer than the target's
// (or 12 bytes for shorter ones), so a target at the file system's name limit still
// works, unlike QSaveFile, whose temporary name is 7 bytes longer. Every write and the
// final flush are checked before the name is given, and the folder is synced after,
// so the name survives a power cut. A failure, a cancel or a crash leaves no
// half-written output and leaves an existing file as it was (only where a file system
// holds neither unnamed files, hard links nor a rename that refuses to replace may a
// crash while the name is given leave an empty file under it); a hidden output that a
// killed run left in the folder is removed when the next output is opened there.
class OutputFile
{
public:
    enum class IfTargetExists {
        Replace, // the target is replaced whole
        Fail,    // the output takes the next free path, or fails and the file there stays
    };

    // For IfTargetExists::Fail: another path in the target's folder, asked for whenever
    // the one held is found taken (when the output is opened, or named by another writer
    // meanwhile); an empty path, or none given, fails. At the naming it is called on the
    // thread that names the output.
    using NextFreePath = std::function<QString()>;
    // Called on the caller's thread every few milliseconds while the final flush runs on a
    // thread of its own: the place for a turn of the event loop. Returning false means the
    // output is no longer wanted: it is discarded once the flush returns, never named.
    using WhileWaiting = std::function<bool()>;

    // A relative target is taken in the working folder.
    OutputFile(const QString &target, IfTargetExists ifExists, NextFreePath nextFreePath = {});
    // Discards the output when it was not committed.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Each step fails with the system's reason ("No space left on device").
    IoOutcome<> open();
    IoOutcome<> write(const char *data, qint64 size);
    // With whileWaiting, the final flush and then the naming run on a thread of their own
    // (a slow disk takes as long as it needs) while whileWaiting is called on this one. An
    // output it no longer wants fails with ECANCELED and leaves nothing behind; once the
    // naming has begun, the output is in place whatever it answers.
    IoOutcome<> commit(const WhileWaiting &whileWaiting = {});

    // The target; after commit(), the path the output took.
    QString path() const { return target_; }

    // Tests: while one made with true lives, outputs take the way of file systems
    // without unnamed files.
    class NamedTemporaryOnly
    {
    public:
        explicit NamedTemporaryOnly(bool on = true);
        ~NamedTemporaryOnly();
        NamedTemporaryOnly(const NamedTemporaryOnly &) = delete;
        NamedTemporaryOnly &operator=(const NamedTemporaryOnly &) = delete;

    private:
        int previous_;
    };

    // Tests: while one lives, outputs take the way of file systems without unnamed files
    // and hard links (FAT, exFAT); with renameNoReplace false, also without a rename that
    // refuses to replace (an old kernel, some FUSE file systems).
    class WithoutHardLinks
    {
    public:
        explicit WithoutHardLinks(bool renameNoReplace = true);
        ~WithoutHardLinks();
        WithoutHardLinks(const WithoutHardLinks &) = delete;
        WithoutHardLinks &operator=(const WithoutHardLinks &) = delete;

    private:
        int previous_;
    };

private:
    // Where the naming leaves the output: it works on a copy of these, so the thread that
    // names touches nothing this object's owner reads, and hands them back when done.
    struct Naming
    {
        QString target;
        QString temporary; // empty once the output has no hidden name
        int freePathsTaken = 0;
        int error = 0; // the system's reason the naming failed, or 0
    };

    IoOutcome<> openTemporary(int mode);
    // Gives the output its name; reads only what stays fixed once the output is open.
    Naming named(Naming naming) const;
    // These return 0 when they worked, else the system's reason.
    int takeFreeName(Naming &naming) const;
    int replaceTarget(Naming &naming) const;
    // Moves to the next free path for a target found taken; false when there is none.
    bool takeNextFreePath(QString &target, int &freePathsTaken) const;
    void closeFile();
    void discard();

    QString folder_;
    QString target_;
    IfTargetExists ifExists_;
    NextFreePath nextFreePath_;
    int freePathsTaken_ = 0;
    int fd_ = -1;
    QString temporary_; // empty while the output has no name
    bool committed_ = false;
};

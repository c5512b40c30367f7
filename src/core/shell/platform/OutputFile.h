#pragma once

#include "shell/Outcome.h"

#include <QString>
#include <QtGlobal>

// An output written beside its target and put in place only when complete; until
// commit() it has no name of its own, or a short hidden one (HiddenOutputs) where the
// file system cannot hold unnamed files. No step needs a name longer than the target's
// (or 12 bytes for shorter ones), so a target at the file system's name limit still
// works, unlike QSaveFile, whose temporary name is 7 bytes longer. Every write and the
// final flush are checked before the name is given, and the folder is synced after,
// so the name survives a power cut. A failure, a cancel or a crash leaves no
// half-written output and leaves an existing file as it was (only where a file system
// holds neither unnamed files nor hard links may a crash while the name is given leave
// an empty file under it); a hidden output that a killed run left in the folder is
// removed when the next output is opened there.
class OutputFile
{
public:
    enum class IfTargetExists {
        Replace, // the target is replaced whole
        Fail,    // commit() fails and the file there stays
    };

    // A relative target is taken in the working folder.
    OutputFile(const QString &target, IfTargetExists ifExists);
    // Discards the output when it was not committed.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Each step fails with the system's reason ("No space left on device").
    IoOutcome<> open();
    IoOutcome<> write(const char *data, qint64 size);
    IoOutcome<> commit();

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
        bool previous_;
    };

private:
    IoOutcome<> openTemporary(int mode);
    IoOutcome<> placeTemporary();
    void closeFile();
    void discard();

    QString folder_;
    QString target_;
    IfTargetExists ifExists_;
    int fd_ = -1;
    QString temporary_; // empty while the output has no name
    bool committed_ = false;
};

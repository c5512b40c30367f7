#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

// An output written beside its target and put in place only when complete; until
// commit() it has no name of its own, or a short hidden one where the file system
// cannot hold unnamed files. No step needs a name longer than the target's (or 8
// bytes for shorter ones), so a target at the file system's name limit still works,
// unlike QSaveFile, whose temporary name is 7 bytes longer. A failure, a cancel or a
// crash leaves no half-written output and leaves an existing file as it was.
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

    bool open();
    bool write(const char *data, qint64 size);
    bool commit();
    // The system's reason for the last failure.
    QString errorString() const { return reason_; }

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
    bool fail(int error);
    bool fail(const QString &reason);
    bool openTemporary(int mode);
    bool placeTemporary();
    void discard();

    QString folder_;
    QString target_;
    IfTargetExists ifExists_;
    QFile file_;
    QString temporary_; // empty while the output has no name
    bool committed_ = false;
    QString reason_;
};

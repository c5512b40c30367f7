#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kyvtest {

bool writeFile(const QString &path, const QByteArray &bytes);
// The file's bytes; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString &path);
// Every name in the folder, hidden ones included, sorted.
QStringList entries(const QString &folder);
// Empty when the path is a folder of this user's own, not a link, with no rights for
// others; else what is wrong with it.
QString privateFolderFault(const QString &path);
// Bytes of every value in a scattered order, the same for the same seed.
QByteArray sampleBytes(qint64 size, quint32 seed = 1);
// An encrypted file's name field holding exactly the text, "*" up to 100 characters
// (nothing cut).
QByteArray rawField(const QString &text);
QByteArray rawField(const char *text);

// Makes an empty folder the working folder while it lives, to show that nothing is
// written there by accident (a name beginning with ":" once led there).
class InEmptyWorkingFolder
{
public:
    explicit InEmptyWorkingFolder(const QString &folder);
    ~InEmptyWorkingFolder();
    InEmptyWorkingFolder(const InEmptyWorkingFolder &) = delete;
    InEmptyWorkingFolder &operator=(const InEmptyWorkingFolder &) = delete;
    bool stillEmpty() const { return entries(folder_).isEmpty(); }

private:
    QString folder_;
    QString previous_;
};

// Ends the test program with a message when it is still alive after the given seconds:
// for work that cannot run on a second thread and might block for good.
class HangGuard
{
public:
    HangGuard(int seconds, const char *what);
    ~HangGuard();
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    struct State;
    State *state_;
};

} // namespace kyvtest

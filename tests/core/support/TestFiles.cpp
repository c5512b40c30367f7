/*
 * File helpers for tests. They read and write whole files, list folders, check that a folder is
 * private, and make reproducible bytes and name fields. There are also two scope guards: one
 * switches the working folder, and one ends the process after a timeout.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace kyvtest {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly on a QFile implies truncation, so an existing file is replaced whole. A short
    // write returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker makes a failed read differ from any expected content, including an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString privateFolderFault(const QString &path)
{
    struct stat status = {};
    // lstat does not follow links, so a link to a folder is reported as "is no folder".
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return path + QStringLiteral(" is not there");
    if (!S_ISDIR(status.st_mode))
        return path + QStringLiteral(" is no folder");
    if ((status.st_mode & 0777) != 0700)
        return path + QStringLiteral(" has mode %1").arg(status.st_mode & 0777, 0, 8);
    if (status.st_uid != ::geteuid())
        return path + QStringLiteral(" belongs to user %1").arg(status.st_uid);
    return QString();
}

QStringList entries(const QString &folder)
{
    // System also lists pipes and broken links, and Hidden lists names beginning with '.'.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray sampleBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray rawField(const QString &text)
{
    QString field = text;
    // The length is counted in code points: "é.txt" gets 95 stars, giving 100 characters in 101
    // bytes. A text of 100 characters or more is kept whole.
    while (field.toUcs4().size() < 100)
        field += QLatin1Char('*');
    return field.toUtf8();
}

QByteArray rawField(const char *text)
{
    return rawField(QString::fromUtf8(text));
}

InEmptyWorkingFolder::InEmptyWorkingFolder(const QString &folder)
    : folder_(folder)
    , previous_(QDir::currentPath())
{
    // The previous working folder was saved before the switch, so the destructor can return to it.
    QDir().mkpath(folder_);
    QDir::setCurrent(folder_);
}

InEmptyWorkingFolder::~InEmptyWorkingFolder()
{
    QDir::setCurrent(previous_);
}

struct HangGuard::State
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};

HangGuard::HangGuard(int seconds, const char *what)
    : state_(new State)
{
    // The thread holds the State pointer. wait_for with a predicate still sees done when the
    // destructor set it before the wait began. qFatal ends the whole process.
    state_->watcher = std::thread([state = state_, seconds, what] {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->ended.wait_for(lock, std::chrono::seconds(seconds),
                                   [state] { return state->done; }))
            qFatal("Still waiting after %d seconds: %s", seconds, what);
    });
}

HangGuard::~HangGuard()
{
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->done = true;
    }
    state_->ended.notify_one();
    // The thread is joined before the State is freed, because the thread still reads it until
    // then.
    state_->watcher.join();
    delete state_;
}

} // namespace kyvtest

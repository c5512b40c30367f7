/*
 * Tests RegularFile's guarded opening and reading against one temporary folder that initTestCase
 * fills with a 16-byte regular file, a symbolic link to it, a named pipe, a link to the zero
 * device and a folder. opensRegularFilesOnly checks that openForReading and checkReadable agree on
 * each entry, succeeding only for the file and its link and otherwise giving either "Not a regular
 * file" or the system's error text. pipeIsRefusedUnopened watches the pipe with inotify to show it
 * is refused without being opened, and readsWholeFilesWithinTheLimit checks readWhole's byte limit
 * at its boundary.
 */
#include "CoreTestMain.h"
#include "OddFiles.h"
#include "TestFiles.h"

#include "shell/platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

class TestRegularFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Every test names its entries through this, so all live under dir_ and go when it is
    // destroyed.
    QString path(const QString &name) const { return dir_.filePath(name); }

private slots:
    // Runs once before all tests; later tests rely on these exact names and on regular holding 16
    // bytes.
    void initTestCase()
    {
        QVERIFY(kyvtest::writeFile(path(QStringLiteral("regular")), "0123456789abcdef"));
        QVERIFY(QFile::link(path(QStringLiteral("regular")), path(QStringLiteral("link"))));
        QVERIFY(kyvtest::makePipe(path(QStringLiteral("pipe"))));
        QVERIFY(kyvtest::linkToZeroDevice(path(QStringLiteral("zero"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
    }

    // Only regular files are opened, through a link too; anything else is refused with
    // the system's reason.
    void opensRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("reason");
        // An empty reason means success; otherwise it is the exact text reason() must return.
        QTest::newRow("regular") << QStringLiteral("regular") << QByteArray("0123456789")
                                 << QString();
        QTest::newRow("link to a regular file")
            << QStringLiteral("link") << QByteArray("0123456789") << QString();
        // A pipe and a device reached through a link share one fixed reason, while a folder and a
        // missing path carry strerror's text for EISDIR and ENOENT.
        QTest::newRow("pipe") << QStringLiteral("pipe") << QByteArray()
                              << QStringLiteral("Not a regular file");
        QTest::newRow("link to /dev/zero")
            << QStringLiteral("zero") << QByteArray() << QStringLiteral("Not a regular file");
        QTest::newRow("folder") << QStringLiteral("folder") << QByteArray()
                                << QString::fromLocal8Bit(strerror(EISDIR));
        QTest::newRow("missing") << QStringLiteral("missing") << QByteArray()
                                 << QString::fromLocal8Bit(strerror(ENOENT));
        // An empty name is treated as a missing file, with ENOENT's text.
        QTest::newRow("no name") << QString() << QByteArray()
                                 << QString::fromLocal8Bit(strerror(ENOENT));
    }

    void opensRegularFilesOnly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(QString, reason);
        // An empty name stays empty instead of going through path(), so this row tests a QFile
        // with no name at all.
        const QString named = name.isEmpty() ? QString() : path(name);
        QFile file(named);
        const IoOutcome<> opened = RegularFile::openForReading(file);
        QCOMPARE(opened.ok(), reason.isEmpty());
        QCOMPARE(opened.reason(), reason);
        QCOMPARE(file.isOpen(), reason.isEmpty());
        // On refusal the QFile stays closed, so read(10) yields an empty array; on success the
        // first ten bytes show the file was opened at its start.
        QCOMPARE(file.read(10), head);
        // checkReadable takes a path rather than a QFile and must give the same verdict and
        // reason.
        const IoOutcome<> readable = RegularFile::checkReadable(named);
        QCOMPARE(readable.ok(), reason.isEmpty());
        QCOMPARE(readable.reason(), reason);
    }

    // A pipe is refused without being opened: opening it would wake a writer waiting
    // for a reader, as opening a device may act on it.
    void pipeIsRefusedUnopened()
    {
        // Non-blocking, so the read below returns at once with EAGAIN when no open event was
        // queued instead of waiting.
        const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watcher >= 0);
        // The result is kept and checked only after the watcher is closed, so an early QVERIFY
        // return cannot leak the descriptor.
        const bool watching =
            ::inotify_add_watch(watcher,
                                QFile::encodeName(path(QStringLiteral("pipe"))).constData(),
                                IN_OPEN)
            >= 0;
        QFile file(path(QStringLiteral("pipe")));
        const bool opened = RegularFile::openForReading(file).ok();
        char events[4096];
        const ssize_t seen = ::read(watcher, events, sizeof events);
        // errno is saved at once, before close can change it.
        const int error = errno;
        ::close(watcher);
        QVERIFY(watching);
        QVERIFY(!opened);
        // A failed read with EAGAIN means inotify queued no IN_OPEN event for the pipe.
        QCOMPARE(seen, ssize_t(-1));
        QCOMPARE(error, EAGAIN);
    }

    // The regular file holds 16 bytes.
    void readsWholeFilesWithinTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        const QString tooLarge = QString::fromLocal8Bit(strerror(EFBIG));
        QTest::newRow("within") << QStringLiteral("regular") << qint64(100)
                                << QByteArray("0123456789abcdef") << QString();
        QTest::newRow("at the limit") << QStringLiteral("regular") << qint64(16)
                                      << QByteArray("0123456789abcdef") << QString();
        // Limit 15 against the 16-byte file is refused with EFBIG's text and no contents; with the
        // row at 16 this shows the limit is inclusive.
        QTest::newRow("one byte past")
            << QStringLiteral("regular") << qint64(15) << QByteArray() << tooLarge;
        QTest::newRow("pipe") << QStringLiteral("pipe") << qint64(100) << QByteArray()
                              << QStringLiteral("Not a regular file");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << qint64(100) << QByteArray()
                                           << QStringLiteral("Not a regular file");
    }

    void readsWholeFilesWithinTheLimit()
    {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const IoOutcome<QByteArray> read = RegularFile::readWhole(path(name), limit);
        QCOMPARE(read.reason(), reason);
        // valueOr yields the empty default when reading failed, so failure rows expect an empty
        // array.
        QCOMPARE(read.valueOr(QByteArray()), contents);
    }
};

KYV_CORE_TEST_MAIN(TestRegularFile)
#include "tst_regularfile.moc"

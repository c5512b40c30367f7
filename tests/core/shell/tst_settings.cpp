/*
 * Tests for the two settings files: the general file holds two switches, and the screen file holds
 * ten window values. Before each test, init resets the global state of mCodeBaseGlv,
 * mGeneralSettings and mScreenSettings, clears the SettingsFile hook and empties a temporary
 * folder, then points both settings paths into that folder, so tests can run in any order. Loads
 * read values by line position from tagged lines, and saves rewrite the whole file. SettingsFile's
 * before-replace hook and kyvtest::FailingWrites let a test break a save partway, so it can check
 * that the old file survives and no other file is left behind.
 */
#include "CoreTestMain.h"
#include "LogRecorder.h"
#include "OddFiles.h"
#include "TestFiles.h"
#include "WriteFaults.h"

#include "shell/Exceptions.h"
#include "shell/SettingsFile.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/mScreenSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// Expected results for the "odd numbers" row, where values beyond the qint32 range are clamped to
// these limits.
constexpr qint32 int32Max = std::numeric_limits<qint32>::max();
constexpr qint32 int32Min = std::numeric_limits<qint32>::min();

// The exact bytes of a general file with both switches on, with LF line ends; a first-run load and
// a save of TRUE, TRUE must both produce them.
const QByteArray bothTrue =
    "<pUpdateAtStartup>TRUE</pUpdateAtStartup>\n<pUseSpeech>TRUE</pUseSpeech>\n";

// Gives "<missing>" when the file cannot be opened, so a missing file never compares equal to an
// empty one, which reads as an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Truncate makes the given bytes the whole file even if a longer one was there; the size
// comparison catches a short write.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Same order as the file's ten lines: the five values saved under "wMain" first, then the five
// saved under "wHelp", each as height, width, left, top and transparency.
QList<qint32> screenValues()
{
    using namespace mScreenSettings;
    return {GETpWinHeight(), GETpWinWidth(), GETpWinLeft(), GETpWinTop(), GETpWinTransp(),
            GEThWinHeight(), GEThWinWidth(), GEThWinLeft(), GEThWinTop(), GEThWinTransp()};
}

// A screen settings file with the ten elements in order, one value each.
QByteArray screenFile(const QList<QByteArray> &values, const QByteArray &lineEnd = "\n")
{
    // Only as many lines as values are written, so a shorter list gives a file that stops early,
    // as in the "three lines only" row.
    static const char *const names[] = {"pWinHeight", "pWinWidth",  "pWinLeft",  "pWinTop",
                                        "pWinTransp", "hWinHeight", "hWinWidth", "hWinLeft",
                                        "hWinTop",    "hWinTransp"};
    QByteArray bytes;
    for (qsizetype i = 0; i < values.size(); ++i)
        bytes += "<" + QByteArray(names[i]) + ">" + values[i] + "</" + names[i] + ">" + lineEnd;
    return bytes;
}

// Something at path that is not a readable settings file, or nothing for "missing".
bool placeUnreadable(const QString &kind, const QString &path)
{
    // "missing" places nothing and returns true; an unknown kind returns false, so the QVERIFY at
    // the call fails.
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("pipe"))
        return kyvtest::makePipe(path);
    if (kind == QLatin1String("link to /dev/zero"))
        return kyvtest::linkToZeroDevice(path);
    // The target path plus ".gone" is never created, so the link points at nothing.
    if (kind == QLatin1String("dangling link"))
        return QFile::link(path + QStringLiteral(".gone"), path);
    return kind == QLatin1String("missing");
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test; init empties and recreates it each time.
    QTemporaryDir folder_;
    QString generalPath_;
    QString screenPath_;

private slots:
    void init()
    {
        // Reset before the paths are set, since the settings code takes its file names from
        // mCodeBaseGlv.
        mCodeBaseGlv::resetAll();
        mGeneralSettings::resetAll();
        mScreenSettings::resetAll();
        // Cleared here and in cleanup, so a throwing hook left by one test cannot break the next
        // test's saves.
        SettingsFile::setBeforeReplaceHook(nullptr);
        // Removing the folder first clears folders, pipes and links a previous test placed, so the
        // entry listings checked later see only what the current test made.
        QDir(folder_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder_.path()));
        generalPath_ = folder_.filePath(QStringLiteral("KyvDecrypt_2_GeneralSettings.ini"));
        screenPath_ = folder_.filePath(QStringLiteral("KyvDecrypt_2_ScreenSettings.ini"));
        mCodeBaseGlv::SETpGeneralSettingsFileName(generalPath_);
        mCodeBaseGlv::SETpScreenSettingsFileName(screenPath_);
    }

    void cleanup() { SettingsFile::setBeforeReplaceHook(nullptr); }

    // --- General settings

    void firstRunCreatesTheFileWithBothSwitchesOn()
    {
        // After init no file exists, so the load takes the first-run path and writes the defaults.
        mGeneralSettings::sLoadPrefs();
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("TRUE"));
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE"));
        QCOMPARE(readAll(generalPath_), bothTrue);
    }

    void switchesAreEmptyBeforeTheLoad()
    {
        // Before any load the switches are empty, not TRUE: the defaults come only from a load
        // that finds no file.
        QVERIFY(mGeneralSettings::GETpUpdateAtStartup().isEmpty());
        QVERIFY(mGeneralSettings::GETpUseSpeech().isEmpty());
    }

    void loadTakesEachSwitchFromItsLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("speech");
        QTest::newRow("as written") << QByteArray("<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n"
                                                  "<pUseSpeech>TRUE</pUseSpeech>\n")
                                    << QStringLiteral("FALSE") << QStringLiteral("TRUE");
        QTest::newRow("CRLF") << QByteArray("<pUpdateAtStartup>TRUE</pUpdateAtStartup>\r\n"
                                            "<pUseSpeech>FALSE</pUseSpeech>\r\n")
                              << QStringLiteral("TRUE") << QStringLiteral("FALSE");
        QTest::newRow("CR") << QByteArray("<pUpdateAtStartup>TRUE</pUpdateAtStartup>\r"
                                          "<pUseSpeech>FALSE</pUseSpeech>\r")
                            << QStringLiteral("TRUE") << QStringLiteral("FALSE");
        QTest::newRow("no final line end")
            << QByteArray("<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n"
                          "<pUseSpeech>FALSE</pUseSpeech>")
            << QStringLiteral("FALSE") << QStringLiteral("FALSE");
        // An empty file is still a found file, so there is no first run: both switches stay empty
        // and nothing is written.
        QTest::newRow("empty file") << QByteArray() << QString() << QString();
        QTest::newRow("line 1 only") << QByteArray("<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n")
                                     << QStringLiteral("FALSE") << QString();
        QTest::newRow("lines swapped") << QByteArray("<pUseSpeech>TRUE</pUseSpeech>\n"
                                                     "<pUpdateAtStartup>TRUE</pUpdateAtStartup>\n")
                                       << QString() << QString();
        QTest::newRow("blank line between")
            << QByteArray("<pUpdateAtStartup>TRUE</pUpdateAtStartup>\n\n"
                          "<pUseSpeech>TRUE</pUseSpeech>\n")
            << QStringLiteral("TRUE") << QString();
        QTest::newRow("other texts kept as they are") << QByteArray(
            "<pUpdateAtStartup>maybe</pUpdateAtStartup>\n<pUseSpeech>true</pUseSpeech>\n"
            "<extra>1</extra>\n") << QStringLiteral("maybe")
                                                      << QStringLiteral("true");
        QTest::newRow("utf-8 value")
            << QByteArray("<pUpdateAtStartup>\xc3\xa9t\xc3\xa9</pUpdateAtStartup>\n"
                          "<pUseSpeech>TRUE</pUseSpeech>\n")
            << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << QStringLiteral("TRUE");
    }

    void loadTakesEachSwitchFromItsLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, update);
        QFETCH(QString, speech);
        // The file exists before the load, so these rows never take the first-run path.
        writeAll(generalPath_, file);
        mGeneralSettings::sLoadPrefs();
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), update);
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), speech);
        // A file that was found is never rewritten by the load.
        QCOMPARE(readAll(generalPath_), file);
    }

    void saveReplacesTheWholeFile()
    {
        // The old file has CRLF ends and extra lines; the save must replace all of it with LF
        // ends.
        writeAll(generalPath_,
                 "<pUpdateAtStartup>TRUE</pUpdateAtStartup>\r\ngarbage\r\nthird line\r\n");
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("TRUE"));
        QCOMPARE(readAll(generalPath_), QByteArray("<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n"
                                                   "<pUseSpeech>TRUE</pUseSpeech>\n"));
        // Resetting before the reload proves the values come from the file, not from memory.
        mGeneralSettings::resetAll();
        mGeneralSettings::sLoadPrefs();
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("FALSE"));
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE"));
    }

    void failedSaveRaisesAndKeepsTheNewValues()
    {
        // A folder below a plain file can never be created, not even by root.
        const QString blocker = folder_.filePath(QStringLiteral("plain-file"));
        writeAll(blocker, "x");
        mCodeBaseGlv::SETpGeneralSettingsFileName(blocker + QStringLiteral("/general.ini"));
        mCodeBaseGlv::SETpScreenSettingsFileName(blocker + QStringLiteral("/screen.ini"));

        // The new values are in memory even though the write raised, as the two comparisons below
        // show.
        QVERIFY_THROWS_EXCEPTION(NilObjectException,
                                 mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"),
                                                              QStringLiteral("FALSE")));
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("FALSE"));
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("FALSE"));

        // A "wMain" save that fails still sets the first five values, and the help window's five
        // stay at 0.
        QVERIFY_THROWS_EXCEPTION(NilObjectException,
                                 mScreenSettings::sSavePrefs(QStringLiteral("wMain"), 500, 840, 10,
                                                             20, 90));
        QCOMPARE(screenValues(), (QList<qint32>{500, 840, 10, 20, 90, 0, 0, 0, 0, 0}));

        // A first run that cannot write the file raises with both switches on.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, mGeneralSettings::sLoadPrefs());
        QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("TRUE"));
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE"));

        // No path at all is no file: the load writes nothing, the save raises.
        mCodeBaseGlv::SETpScreenSettingsFileName(QString());
        // With an empty path the load neither reads nor writes and does not raise.
        mScreenSettings::sLoadPrefs();
        QVERIFY_THROWS_EXCEPTION(NilObjectException,
                                 mScreenSettings::sSavePrefs(QStringLiteral("wHelp"), 1, 2, 3, 4,
                                                             5));
    }

    void interruptedSaveLeavesTheOldFileIntact()
    {
        const QByteArray old =
            "<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n";
        writeAll(generalPath_, old);
        QByteArray seenDuringSave;
        // The hook runs after the new contents are written and before they replace the file.
        // Reading the path at that moment shows whether the old file is still untouched.
        SettingsFile::setBeforeReplaceHook([&] {
            seenDuringSave = readAll(generalPath_);
            throw RuntimeException("power cut");
        });

        QVERIFY_THROWS_EXCEPTION(RuntimeException,
                                 mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"),
                                                              QStringLiteral("TRUE")));
        QCOMPARE(seenDuringSave, old);
        QCOMPARE(readAll(generalPath_), old);
        // Listing with QDir::Hidden as well proves that no hidden temporary file was left behind
        // by the broken save.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("KyvDecrypt_2_GeneralSettings.ini")});
        // The memory keeps the new value even though the file keeps the old one.
        QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE"));

        // With the hook gone, the same save goes through, so the failed attempt left nothing in
        // its way.
        SettingsFile::setBeforeReplaceHook(nullptr);
        mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("TRUE"));
        QCOMPARE(readAll(generalPath_), bothTrue);
    }

    // A write that fails partway (a full disk, a file size limit) raises with the
    // system's reason, the file keeps its old contents, and nothing else is left.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<kyvtest::WriteFault>("fault");
        QTest::addColumn<qint64>("room");
        // Each fault is tried with all three saves and two amounts of room. At 40 bytes part of
        // the file goes out before the failure, and at 0 the very first write fails.
        kyvtest::forEachWriteFault([](kyvtest::WriteFault fault, const char *faultName) {
            for (const char *save : {"general", "screen", "first run"}) {
                QTest::addRow("%s, %s after 40 bytes", save, faultName)
                    << QString::fromLatin1(save) << fault << qint64(40);
                QTest::addRow("%s, %s at once", save, faultName)
                    << QString::fromLatin1(save) << fault << qint64(0);
            }
        });
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, save);
        QFETCH(kyvtest::WriteFault, fault);
        QFETCH(qint64, room);
        // "first run" uses the general path with no file on disk, so sLoadPrefs takes its
        // default-writing path.
        const bool screen = save == QStringLiteral("screen");
        const bool firstRun = save == QStringLiteral("first run");
        const QString path = screen ? screenPath_ : generalPath_;
        // The screen file as the windows leave it: 256 bytes.
        const QByteArray old = screen ? screenFile({"612", "1040", "-12", "33", "90", "480", "640",
                                                    "100", "120", "100"})
                                      : QByteArray("<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n"
                                                   "<pUseSpeech>FALSE</pUseSpeech>\n");
        // For a first run the file must not exist; otherwise the load would only read.
        if (!firstRun)
            writeAll(path, old);
        QString raised;
        QString reason;
        {
            // Scoped to this block, so the fault ends before the file checks below read anything.
            const kyvtest::FailingWrites failing(fault, room);
            QVERIFY(failing.active());
            reason = failing.reason();
            try {
                if (screen)
                    mScreenSettings::sSavePrefs(QStringLiteral("wMain"), 600, 1000, 10, 20, 70);
                else if (firstRun)
                    mGeneralSettings::sLoadPrefs();
                else
                    mGeneralSettings::sSavePrefs(QStringLiteral("TRUE"), QStringLiteral("TRUE"));
            } catch (const IOException &exception) {
                raised = QString::fromLocal8Bit(exception.what());
            }
        }
        // The message must end with ": " and the system's reason for the fault; if nothing was
        // raised, raised is empty and the check fails.
        QVERIFY2(raised.endsWith(QStringLiteral(": ") + reason), qPrintable(raised));
        if (firstRun) {
            // A failed first run leaves no file at all, not even a partial one.
            QCOMPARE(kyvtest::entries(folder_.path()), QStringList());
        } else {
            QCOMPARE(readAll(path), old);
            // Only the settings file itself remains, with no temporary file beside it.
            QCOMPARE(kyvtest::entries(folder_.path()), QStringList{QFileInfo(path).fileName()});
        }
    }

    // --- Screen settings

    void noScreenFileLeavesAllZeroAndWritesNothing()
    {
        // Unlike the general file's first run, a missing screen file is not created, and the ten
        // values keep their reset zeros.
        mScreenSettings::sLoadPrefs();
        QCOMPARE(screenValues(), QList<qint32>(10, 0));
        QVERIFY(!QFile::exists(screenPath_));
    }

    // A settings file that is there but cannot be read is passed over as before, and its
    // reason is logged once; one never written is no failure.
    void unreadableFileIsLoggedOnce_data()
    {
        QTest::addColumn<bool>("screen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Whether what lies at the path keeps a new file from taking its place.
        QTest::addColumn<bool>("inTheWay");
        // Expected reasons: a folder gives the system text for EISDIR, a pipe or a link to a
        // device gives "Not a regular file", and a dangling link gives the text for ENOENT. A
        // missing file gives no text and so no log line.
        const QString notRegular = QStringLiteral("Not a regular file");
        const QString isFolder = QString::fromLocal8Bit(std::strerror(EISDIR));
        const QString noFile = QString::fromLocal8Bit(std::strerror(ENOENT));
        for (const bool screen : {true, false}) {
            const char *const which = screen ? "screen, " : "general, ";
            // Returns a pointer so the row newRow hands back by reference is filled in place, not
            // copied.
            const auto row = [which](const char *kind) {
                return &QTest::newRow(qPrintable(QLatin1String(which) + QLatin1String(kind)));
            };
            *row("missing") << screen << QStringLiteral("missing") << QString() << false;
            *row("folder") << screen << QStringLiteral("folder") << isFolder << true;
            *row("pipe") << screen << QStringLiteral("pipe") << notRegular << true;
            *row("link to /dev/zero")
                << screen << QStringLiteral("link to /dev/zero") << notRegular << true;
            *row("dangling link") << screen << QStringLiteral("dangling link") << noFile << false;
        }
    }

    void unreadableFileIsLoggedOnce()
    {
        QFETCH(bool, screen);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, inTheWay);
        const QString path = screen ? screenPath_ : generalPath_;
        QVERIFY(placeUnreadable(kind, path));
        // A file that cannot be read is passed over, so this 77 survives the screen load; a file
        // that is read would replace it.
        mScreenSettings::SETpWinTransp(77);
        // Records the messages logged while it exists, so only this test's load is captured.
        kyvtest::LogRecorder log;
        if (screen) {
            mScreenSettings::sLoadPrefs();
            QCOMPARE(screenValues(), (QList<qint32>{0, 0, 0, 0, 77, 0, 0, 0, 0, 0}));
        } else {
            // The defaults are saved in its place, which a folder, pipe or device refuses
            // with an exception of its own.
            if (inTheWay)
                QVERIFY_THROWS_EXCEPTION(NilObjectException, mGeneralSettings::sLoadPrefs());
            else
                mGeneralSettings::sLoadPrefs();
            QCOMPARE(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("TRUE"));
            QCOMPARE(mGeneralSettings::GETpUseSpeech(), QStringLiteral("TRUE"));
        }
        const QStringList expected{QStringLiteral("Settings file ") + path
                                   + QStringLiteral(" not read: ") + reason};
        // Exactly one line when there is a reason, none for a missing file; a second report of the
        // same failure would make the lists differ.
        QCOMPARE(log.messages(), reason.isEmpty() ? QStringList() : expected);
    }

    void saveWritesBothGroupsInOrder()
    {
        // A "wHelp" save sets the last five values, so the file's first five lines hold the reset
        // zeros.
        mScreenSettings::sSavePrefs(QStringLiteral("wHelp"), 300, 400, -5, 20, 80);
        // Only the help window has closed: the main window's group is written as 0.
        QCOMPARE(readAll(screenPath_),
                 screenFile({"0", "0", "0", "0", "0", "300", "400", "-5", "20", "80"}));

        // The "wMain" save fills the first group and keeps the help group from the save before.
        mScreenSettings::sSavePrefs(QStringLiteral("wMain"), 500, 840, -12, -3, 10);
        const QByteArray both = screenFile(
            {"500", "840", "-12", "-3", "10", "300", "400", "-5", "20", "80"});
        QCOMPARE(readAll(screenPath_), both);

        // Another name changes no value, and the file is written all the same.
        writeAll(screenPath_, "stale");
        // "wmain" differs in case from "wMain", so no value changes, yet the file is rewritten
        // from memory over "stale".
        mScreenSettings::sSavePrefs(QStringLiteral("wmain"), 1, 1, 1, 1, 1);
        QCOMPARE(readAll(screenPath_), both);

        // Reset and reload prove all ten values, including the negative ones, survive the round
        // trip through the file.
        mScreenSettings::resetAll();
        mScreenSettings::sLoadPrefs();
        QCOMPARE(screenValues(), (QList<qint32>{500, 840, -12, -3, 10, 300, 400, -5, 20, 80}));
    }

    void transparencySettersAreWrittenAtTheNextSave()
    {
        // The setters only change memory; the file does not exist until the save below writes it.
        mScreenSettings::SETpWinTransp(100);
        mScreenSettings::SEThWinTransp(100);
        QVERIFY(!QFile::exists(screenPath_));
        mScreenSettings::sSavePrefs(QStringLiteral("wHelp"), 300, 400, 5, 20, 100);
        // The save writes every value held, so the 100 set for the main window appears even though
        // only the help window was saved.
        QCOMPARE(readAll(screenPath_),
                 screenFile({"0", "0", "0", "0", "100", "300", "400", "5", "20", "100"}));
    }

    void screenLoadReadsLinesByPosition_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<qint32>>("values");
        const QList<QByteArray> plain = {"500", "840", "-12", "-3", "90",
                                         "300", "400", "0",   "22", "55"};
        const QList<qint32> plainValues = {500, 840, -12, -3, 90, 300, 400, 0, 22, 55};
        QTest::newRow("LF") << screenFile(plain) << plainValues;
        QTest::newRow("CRLF") << screenFile(plain, "\r\n") << plainValues;
        QTest::newRow("CR") << screenFile(plain, "\r") << plainValues;
        // Each line goes through the same number reading: "abc" and "" give 0, " 12px" gives 12,
        // "3.9" drops its fraction to 3, "+7" gives 7 and "0x10" stops after its 0. Values beyond
        // qint32, such as "2147483648" and "1e999", are clamped to the limits.
        QTest::newRow("odd numbers")
            << screenFile({"abc", " 12px", "3.9", "-2147483648", "2147483648", "-99999999999",
                           "1e999", "", "+7", "0x10"})
            << QList<qint32>{0, 12, 3, int32Min, int32Max, int32Min, int32Max, 0, 7, 0};
        QByteArray swapped = screenFile(plain);
        // The split leaves an empty last element after the final '\n', so joining the rest puts
        // the final line end back.
        const QList<QByteArray> lines = swapped.split('\n');
        swapped = lines[1] + '\n' + lines[0] + '\n' + lines.mid(2).join('\n');
        // With the first two lines swapped, neither tag is at its position, so both values are 0
        // while the other eight lines still read.
        QTest::newRow("lines 1 and 2 swapped")
            << swapped << QList<qint32>{0, 0, -12, -3, 90, 300, 400, 0, 22, 55};
        QTest::newRow("three lines only")
            << screenFile(plain.mid(0, 3)) << QList<qint32>{500, 840, -12, 0, 0, 0, 0, 0, 0, 0};
        // An empty file sets all ten values to 0, replacing the 77s.
        QTest::newRow("empty file") << QByteArray() << QList<qint32>(10, 0);
    }

    void screenLoadReadsLinesByPosition()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<qint32>, values);
        // Values held before the load are replaced line by line, missing lines included.
        mScreenSettings::SETpWinTransp(77);
        mScreenSettings::SEThWinTransp(77);
        writeAll(screenPath_, file);
        mScreenSettings::sLoadPrefs();
        QCOMPARE(screenValues(), values);
        // The load only reads; the file keeps its bytes exactly.
        QCOMPARE(readAll(screenPath_), file);
    }
};

KYV_CORE_TEST_MAIN(TestSettings)
#include "tst_settings.moc"

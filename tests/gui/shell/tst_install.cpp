#include "BuiltProgram.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// What "cmake --install" puts into a prefix for the desktop: installed locally, and staged
// under DESTDIR as a package is made.
class TestInstall : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString local() const { return folder_.filePath(QStringLiteral("local")); }
    // A package's staging folder, and the prefix its files end up in.
    QString stage() const { return folder_.filePath(QStringLiteral("stage")); }
    QString packaged() const { return folder_.filePath(QStringLiteral("packaged")); }

    static bool listsLine(const QString &path, const QRegularExpression &line)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning("%s cannot be read", qPrintable(path));
            return false;
        }
        return !QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).filter(line).isEmpty();
    }

private slots:
    void initTestCase()
    {
        // The local install refreshes the databases with these; the staged one must be seen
        // leaving them alone.
        for (const char *tool : {"update-mime-database", "update-desktop-database"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty(),
                     qPrintable(
                         QStringLiteral("%1 is not installed").arg(QString::fromUtf8(tool))));
        }
        QVERIFY(folder_.isValid());
        QVERIFY(kyvtest::installBuild(local()));
        QVERIFY(kyvtest::installBuild(packaged(), stage()));
    }

    void programAndDesktopEntry_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("local") << local() << local();
        QTest::newRow("staged") << stage() + packaged() << packaged();
    }

    void programAndDesktopEntry()
    {
        QFETCH(QString, root);
        QFETCH(QString, prefix);
        QVERIFY(QFileInfo(root + QStringLiteral("/bin/kyvdecrypt")).isExecutable());
        QFile entry(root + QStringLiteral("/share/applications/kyvdecrypt.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        // The program where it finally lies, whatever the PATH.
        QVERIFY(lines.contains(QStringLiteral("Exec=") + prefix
                               + QStringLiteral("/bin/kyvdecrypt %f")));
        QVERIFY(lines.contains(QStringLiteral("MimeType=application/x-kyvenc;")));
        // Nothing of the build was left to fill in.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1Char('@')), qPrintable(line));
    }

    // A prefix the desktop entry or CMake cannot carry is refused, saying why, and no entry is
    // written that the desktop would ignore. CMake reads a backslash as a folder separator, in
    // the prefix and in DESTDIR alike, and would make a\b as a/b.
    void refusesAPrefixTheEntryCannotCarry_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("destdir");
        QTest::addColumn<QString>("reason");
        QTest::newRow("%") << QStringLiteral("100% mine") << QString()
                           << QStringLiteral("whose program path has a %");
        QTest::newRow("line break")
            << QStringLiteral("two\nlines") << QString()
            << QStringLiteral("a desktop entry cannot hold a path with a line break");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QString()
                                   << QStringLiteral("read a backslash as a folder separator");
        QTest::newRow("backslash in DESTDIR")
            << QStringLiteral("prefix") << QStringLiteral("a\\b")
            << QStringLiteral("read a backslash as a folder separator");
    }

    void refusesAPrefixTheEntryCannotCarry()
    {
        QFETCH(QString, folder);
        QFETCH(QString, destdir);
        QFETCH(QString, reason);
        // Whatever the install makes lands in here, wherever it takes a backslash to lead.
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DESTDIR"));
        if (!destdir.isEmpty())
            environment.insert(QStringLiteral("DESTDIR"), parent.filePath(destdir));
        QProcess install;
        install.setProcessEnvironment(environment);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStandardPaths::findExecutable(QStringLiteral("cmake")),
                      {QStringLiteral("--install"), QStringLiteral(KYV_BUILD_DIR),
                       QStringLiteral("--prefix"), parent.filePath(folder)});
        QVERIFY(install.waitForFinished(120000));
        // CMake wraps the message's lines.
        const QString output = QString::fromUtf8(install.readAll()).simplified();
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() != 0,
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("CMake Error")) && output.contains(reason),
                 qPrintable(output));
        // Refused before anything is copied: no half an install is left anywhere.
        const QStringList made =
            QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(made.isEmpty(),
                 qPrintable(made.join(QLatin1Char(' ')) + QStringLiteral(" was made")));
    }

    // The local install refreshed the desktop's databases: the type names "*.kyvEnc" files
    // and the program opens them.
    void localInstallRefreshesTheDatabases()
    {
        const QString share = local() + QStringLiteral("/share");
        QVERIFY(QFile::exists(share + QStringLiteral("/mime/packages/kyvdecrypt.xml")));
        // Read before anything in this process asked the MIME database.
        qputenv("XDG_DATA_HOME", QFile::encodeName(share));
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("letter.kyvEnc"),
                                                               QMimeDatabase::MatchExtension);
        QCOMPARE(type.name(), QStringLiteral("application/x-kyvenc"));

        // What the desktop reads, the databases' own files: a glob for the type, and the
        // program for the type.
        QVERIFY(
            listsLine(share + QStringLiteral("/mime/globs2"),
                      QRegularExpression(QStringLiteral("^\\d+:application/x-kyvenc:\\*\\.kyvenc$"),
                                         QRegularExpression::CaseInsensitiveOption)));
        QVERIFY(listsLine(share + QStringLiteral("/applications/mimeinfo.cache"),
                          QRegularExpression(QStringLiteral(
                              "^application/x-kyvenc=(.*;)?kyvdecrypt\\.desktop;"))));
    }

    // A package refreshes the databases where it is installed: the staged install writes no
    // database, and nothing at all where the package's files end up.
    void stagedInstallLeavesTheDatabasesToThePackage()
    {
        const QString share = stage() + packaged() + QStringLiteral("/share");
        QVERIFY(QFile::exists(share + QStringLiteral("/mime/packages/kyvdecrypt.xml")));
        QCOMPARE(QDir(share + QStringLiteral("/mime"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("packages")});
        QCOMPARE(QDir(share + QStringLiteral("/applications"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("kyvdecrypt.desktop")});
        QVERIFY(!QFileInfo::exists(packaged()));
    }
};

KYV_TEST_MAIN(TestInstall)
#include "tst_install.moc"

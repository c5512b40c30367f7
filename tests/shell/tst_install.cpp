/*
 * Installs the build into a fresh temporary prefix once, in initTestCase, then checks what landed
 * there: the executable, the desktop entry's keys, and the MIME package, which is compiled with
 * update-mime-database and then queried through QMimeDatabase. Every test slot reads from the same
 * staging folder, so nothing after initTestCase runs when that install fails.
 */
#include "TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// What "cmake --install" puts into a staging folder for the desktop.
class TestInstall : public QObject
{
    Q_OBJECT

private:
    // The install prefix; QTemporaryDir removes it with its contents when the test object is
    // destroyed.
    QTemporaryDir stage_;

    QString staged(const QString &relative) const { return stage_.filePath(relative); }

    // True only when the program ends by itself within 120 seconds with exit code 0; its error
    // output is forwarded to the test log, so a failure's message stays visible.
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        QVERIFY2(!cmake.isEmpty(), "cmake is not on the path");
        // "--prefix" moves every install destination under the staging folder, so the "bin/" and
        // "share/" paths below are relative to it.
        QVERIFY(run(cmake, {QStringLiteral("--install"), QStringLiteral(KYV_BUILD_DIR),
                            QStringLiteral("--prefix"), stage_.path()}));
    }

    void programAndDesktopEntry()
    {
        QVERIFY(QFileInfo(staged(QStringLiteral("bin/kyvdecrypt"))).isExecutable());
        QFile entry(staged(QStringLiteral("share/applications/kyvdecrypt.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        // The split keeps an empty last element after the final newline, and contains() matches
        // whole lines only, so a key with a trailing blank would not match.
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY(lines.contains(QStringLiteral("Exec=kyvdecrypt %f")));
        QVERIFY(lines.contains(QStringLiteral("MimeType=application/x-kyvenc;")));
        // Nothing of the build was left to fill in.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1Char('@')), qPrintable(line));
    }

    // The type reaches the desktop's MIME database and names "*.kyvEnc" files.
    void encryptedFileType()
    {
        const QString mime = staged(QStringLiteral("share/mime"));
        QVERIFY(QFile::exists(mime + QStringLiteral("/packages/kyvdecrypt.xml")));
        const QString update = QStandardPaths::findExecutable(
            QStringLiteral("update-mime-database"));
        QVERIFY2(!update.isEmpty(), "update-mime-database is not on the path");
        // Read before anything in this process asked the MIME database.
        qputenv("XDG_DATA_HOME", QFile::encodeName(staged(QStringLiteral("share"))));
        // Compiles the packages' XML into the database files in that folder.
        QVERIFY(run(update, {mime}));
        // MatchExtension decides by the name alone, so no such file has to exist.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("letter.kyvEnc"),
                                                               QMimeDatabase::MatchExtension);
        QCOMPARE(type.name(), QStringLiteral("application/x-kyvenc"));
    }
};

KYV_TEST_MAIN(TestInstall)
#include "tst_install.moc"

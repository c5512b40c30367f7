/*
 * Checks how Pictures reads, caches, masks and forgets pictures, and checks the shipped picture
 * files themselves. init points Pictures at a new temporary folder. cleanup calls Pictures::reset
 * before that folder is deleted, so each case starts with nothing cached and puts into the folder
 * only the files it needs. Reading goes through the static calls named after each picture (Kyv,
 * lock, unlock and so on) and through their Mask companions. Failures come back as null pointers
 * and are checked against recorded log lines.
 */
#include "CaseInChild.h"
#include "LogRecorder.h"
#include "OddFiles.h"
#include "TestMain.h"

#include "workspace/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// Passed to KYV_CONTINUE_IN_CHILD by the case whose odd files include a pipe and a link to
// /dev/zero.
constexpr int readLimitMs = 20000;

// KYV_SOURCE_DIR is a string macro, so the folder path is joined by literal concatenation at
// compile time.
const QString shipped = QStringLiteral(KYV_SOURCE_DIR "/resources");

// Each name stands for a pair in the shipped folder, name.png and nameMask.png, and each gives one
// row of the data-driven check of shipped files.
const QStringList pictureNames = {QStringLiteral("Kyv"),      QStringLiteral("unlock"),
                                  QStringLiteral("speaker"),  QStringLiteral("lock"),
                                  QStringLiteral("openfile"), QStringLiteral("support"),
                                  QStringLiteral("help"),     QStringLiteral("printer")};

// QFile::copy fails when the source is absent or the target already exists, so the QVERIFY around
// each call catches both.
bool copyShipped(const QString &fileName, const QString &folder)
{
    return QFile::copy(shipped + QLatin1Char('/') + fileName, folder + QLatin1Char('/') + fileName);
}

} // namespace

// Each case reads from an empty folder of its own, with nothing read before it.
class TestPictures : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init can make a fresh folder per case and cleanup can delete it
    // after Pictures has let go of it.
    std::unique_ptr<QTemporaryDir> folder_;
    // Read before any case changes the folder, so resetForgetsThePicturesAndTheFolder can check
    // that reset returns to it.
    QString searchedFolder_;

private slots:
    void initTestCase() { searchedFolder_ = Pictures::resourcesFolder(); }

    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // Set before anything is read, so no picture from another folder can be cached for this
        // case.
        Pictures::setResourcesFolder(folder_->path());
    }

    void cleanup()
    {
        // Reset comes first so that the cache and the folder path are dropped before the directory
        // under them is removed.
        Pictures::reset();
        folder_.reset();
    }

    void shippedFilesArePicturesWithTransparentBackgrounds_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : pictureNames)
            QTest::newRow(qPrintable(name)) << name;
    }

    void shippedFilesArePicturesWithTransparentBackgrounds()
    {
        QFETCH(QString, name);
        // Loaded with QImage straight from the source tree, not through Pictures, so this checks
        // the files themselves.
        const QImage picture(shipped + QLatin1Char('/') + name + QStringLiteral(".png"));
        const QImage mask(shipped + QLatin1Char('/') + name + QStringLiteral("Mask.png"));
        QVERIFY(!picture.isNull());
        QVERIFY(!mask.isNull());
        // Equal sizes let the mask line up with the picture pixel for pixel.
        QCOMPARE(mask.size(), picture.size());
        QVERIFY(picture.width() >= 64);
        // The corner is background (white in the mask); the middle is drawn (dark).
        QCOMPARE(qGray(mask.pixel(0, 0)), 255);
        QVERIFY(qGray(mask.pixel(mask.width() / 2, mask.height() / 2)) < 64);
    }

    void noFolderGivesNoPicture()
    {
        // The folder does not exist, so Pictures reports an empty folder rather than the path it
        // was given, and no picture can be found.
        Pictures::setResourcesFolder(folder_->path() + QStringLiteral("/missing"));
        QCOMPARE(Pictures::resourcesFolder(), QString());
        QVERIFY(!Pictures::Kyv());
    }

    void everyCallerGetsTheSamePicture()
    {
        for (const char *file : {"Kyv.png", "KyvMask.png", "unlock.png", "unlockMask.png"})
            QVERIFY(copyShipped(QString::fromUtf8(file), folder_->path()));

        const QPixmap *first = Pictures::unlock();
        QVERIFY(first);
        // A second call returns the same pointer, so the picture is cached and not read again.
        QCOMPARE(Pictures::unlock(), first);
        QVERIFY(Pictures::Kyv());
        QCOMPARE(Pictures::Kyv(), Pictures::Kyv());

        // Read once: with the file gone, the picture read before is still handed out.
        QVERIFY(QFile::remove(folder_->filePath(QStringLiteral("unlock.png"))));
        QCOMPARE(Pictures::unlock(), first);
    }

    void resetForgetsThePicturesAndTheFolder()
    {
        // Four by four and with no mask, so the picture is read exactly as saved.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder_->filePath(QStringLiteral("lock.png"))));
        QVERIFY(Pictures::lock());
        QCOMPARE(QColor(Pictures::lock()->toImage().pixel(0, 0)), QColor(Qt::red));

        Pictures::reset();
        // Reset returns to the folder found at start-up, not to this case's folder, so the folder
        // has to be set again below.
        QCOMPARE(Pictures::resourcesFolder(), searchedFolder_);
        QTemporaryDir other;
        QVERIFY(other.isValid());
        QImage blue(4, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(other.filePath(QStringLiteral("lock.png"))));
        // A cache that outlived reset would still hand out red here; blue shows the picture was
        // read again from the new folder.
        Pictures::setResourcesFolder(other.path());
        QVERIFY(Pictures::lock());
        QCOMPARE(QColor(Pictures::lock()->toImage().pixel(0, 0)), QColor(Qt::blue));
    }

    void picturesAreDrawnForHighDensityScreens()
    {
        QVERIFY(copyShipped(QStringLiteral("Kyv.png"), folder_->path()));
        const QPixmap *logo = Pictures::Kyv();
        QVERIFY(logo);
        // With a pixel ratio of 2, a file 128 pixels wide takes 64 units on screen, which the next
        // line checks as half the pixel size.
        QCOMPARE(logo->devicePixelRatio(), 2.0);
        QCOMPARE(logo->deviceIndependentSize().toSize(), logo->size() / 2);
    }

    void maskMakesTheBackgroundTransparent()
    {
        QVERIFY(copyShipped(QStringLiteral("unlock.png"), folder_->path()));
        QVERIFY(copyShipped(QStringLiteral("unlockMask.png"), folder_->path()));
        const QPixmap *unlock = Pictures::unlock();
        QVERIFY(unlock);
        const QImage picture = unlock->toImage();
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        // A point ten rows above the bottom edge, in the middle column, is drawn and fully opaque.
        QCOMPARE(qAlpha(picture.pixel(picture.width() / 2, picture.height() - 10)), 255);
    }

    void maskIsDrawnAtItsOwnSize()
    {
        // A red picture 4 x 2 and a mask 2 x 2: black shows, white hides, grey blends;
        // the columns the mask does not cover stay as the picture has them.
        QImage red(4, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(folder_->filePath(QStringLiteral("support.png"))));
        QImage shades(2, 2, QImage::Format_Grayscale8);
        shades.setPixelColor(0, 0, Qt::black);
        shades.setPixelColor(1, 0, Qt::white);
        shades.setPixelColor(0, 1, QColor(128, 128, 128));
        shades.setPixelColor(1, 1, Qt::black);
        QVERIFY(shades.save(folder_->filePath(QStringLiteral("supportMask.png"))));

        const QPixmap *support = Pictures::support();
        QVERIFY(support);
        // The mask keeps its 2 x 2 size and is not stretched to the picture's 4 x 2.
        QCOMPARE(Pictures::supportMask()->size(), QSize(2, 2));
        // Converted so that every pixel carries a plain alpha value whatever format the pixmap was
        // held in.
        const QImage image = support->toImage().convertToFormat(QImage::Format_ARGB32);
        // Alpha is 255 minus the mask's grey: black 0 gives 255, white 255 gives 0, grey 128 gives
        // 127.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(image.pixel(1, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 1)), 127);
        QCOMPARE(qAlpha(image.pixel(1, 1)), 255);
        QCOMPARE(qAlpha(image.pixel(3, 0)), 255);
        QCOMPARE(QColor(image.pixel(3, 1)), QColor(Qt::red));
    }

    void pictureWithoutItsMaskShowsAsItsFileHoldsIt()
    {
        QVERIFY(copyShipped(QStringLiteral("help.png"), folder_->path()));
        const QPixmap *help = Pictures::help();
        QVERIFY(help);
        // With no mask file there is no mask pixmap, yet the picture is still handed out.
        QVERIFY(!Pictures::helpMask());
        QCOMPARE(qAlpha(help->toImage().pixel(0, 0)), 255);
    }

    void missingFileIsLookedForAgainAtEveryCall()
    {
        // Constructed before the calls so that it records the messages they log.
        const kyvtest::LogRecorder log;
        QVERIFY(!Pictures::printer());
        QVERIFY(!Pictures::printer());
        // Looked for at every call, logged once.
        QCOMPARE(log.count(
                     QRegularExpression(QStringLiteral("^Picture .*/printer\\.png not read: .+$"))),
                 1);
        // Files added after two failed calls are found by the next call, so a missing picture is
        // never cached.
        QVERIFY(copyShipped(QStringLiteral("printer.png"), folder_->path()));
        QVERIFY(copyShipped(QStringLiteral("printerMask.png"), folder_->path()));
        const QPixmap *printer = Pictures::printer();
        QVERIFY(printer);
        QCOMPARE(qAlpha(printer->toImage().pixel(0, 0)), 0);
    }

    void unreadableFileGivesNoPicture()
    {
        // Text saved under a picture's name exists as a file but cannot be decoded as a picture.
        QFile notAPicture(folder_->filePath(QStringLiteral("speaker.png")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("not a picture");
        notAPicture.close();
        const kyvtest::LogRecorder log;
        QVERIFY(!Pictures::speaker());
        QCOMPARE(log.count(
                     QRegularExpression(QStringLiteral("^Picture .*/speaker\\.png not read: .+$"))),
                 1);
    }

    // Only a regular file within the bound is read, and nothing waits on a pipe: anything
    // else is a missing picture, logged once.
    void onlyRegularFilesWithinTheBoundAreRead_data()
    {
        QTest::addColumn<QString>("odd");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a picture past the bound") << QStringLiteral("too large");
    }

    void onlyRegularFilesWithinTheBoundAreRead()
    {
        // The case runs under KYV_CONTINUE_IN_CHILD with readLimitMs, since a read from the pipe
        // or from the link to /dev/zero is what the case guards against.
        KYV_CONTINUE_IN_CHILD(readLimitMs);
        QFETCH(QString, odd);
        const QString lock = folder_->filePath(QStringLiteral("lock.png"));
        if (odd == QStringLiteral("pipe")) {
            QVERIFY(kyvtest::makePipe(lock));
        } else if (odd == QStringLiteral("zero")) {
            QVERIFY(kyvtest::linkToZeroDevice(lock));
        } else if (odd == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(lock));
        } else {
            // A sound picture, padded past the bound with bytes a reader skips.
            QVERIFY(copyShipped(QStringLiteral("lock.png"), folder_->path()));
            QFile file(lock);
            // One byte over Pictures::fileLimit; resizing pads the end of the file.
            QVERIFY(file.resize(Pictures::fileLimit + 1));
        }
        const kyvtest::LogRecorder log;
        QVERIFY(!Pictures::lock());
        // A second call looks again but adds no log line, as the count below requires.
        QVERIFY(!Pictures::lock());
        QCOMPARE(log.count(
                     QRegularExpression(QStringLiteral("^Picture .*/lock\\.png not read: .+$"))),
                 1);
    }

    void pictureAtTheBoundIsRead()
    {
        QVERIFY(copyShipped(QStringLiteral("lock.png"), folder_->path()));
        QFile file(folder_->filePath(QStringLiteral("lock.png")));
        // A file of exactly fileLimit bytes is still read, so the bound includes its own value.
        QVERIFY(file.resize(Pictures::fileLimit));
        QVERIFY(Pictures::lock());
    }
};

KYV_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"

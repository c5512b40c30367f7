#include "workspace/Pictures.h"

#include "shell/Logging.h"
#include "shell/platform/RegularFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>

namespace Pictures {
namespace {

constexpr qreal filePixelRatio = 2.0;

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// Every picture and mask read so far, by file name; a file not found has no entry.
std::map<QString, std::unique_ptr<QPixmap>> &cache()
{
    static std::map<QString, std::unique_ptr<QPixmap>> pictures;
    return pictures;
}

// The folders the pictures are looked for in, in order: the installed data folder beside the
// executable's, then the build tree's resources/ beside the executable.
QStringList searchedFolders()
{
    if (!folderOverride().isEmpty())
        return {folderOverride()};
    const QDir executable(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(executable.filePath(QStringLiteral(KYV_RESOURCES_FROM_BIN))),
            executable.filePath(QStringLiteral("resources"))};
}

// A missing folder is logged once, with the places tried: without it every picture is
// missing.
bool &missingFolderReported()
{
    static bool reported = false;
    return reported;
}

// Files found missing or unreadable and already logged: a missing picture is looked for
// again at every call, and logged once.
QSet<QString> &reportedFiles()
{
    static QSet<QString> files;
    return files;
}

std::unique_ptr<QPixmap> readPicture(const QString &fileName)
{
    const QString folder = resourcesFolder();
    if (folder.isEmpty()) {
        if (!std::exchange(missingFolderReported(), true))
            qCWarning(lcKyvDecrypt).noquote()
                << "No pictures folder at" << searchedFolders().join(QStringLiteral(" or "));
        return nullptr;
    }
    const QString path = QDir(folder).filePath(fileName);
    // A pipe or a device among the pictures would hold the start for good.
    const IoOutcome<QByteArray> contents = RegularFile::readWhole(path, fileLimit);
    QBuffer buffer;
    buffer.setData(contents.valueOr(QByteArray()));
    QImageReader reader(&buffer);
    const QImage image = contents ? reader.read() : QImage();
    if (image.isNull()) {
        if (!reportedFiles().contains(fileName)) {
            reportedFiles().insert(fileName);
            qCWarning(lcKyvDecrypt).noquote()
                << "Picture" << path
                << "not read:" << (contents ? reader.errorString() : contents.reason());
        }
        return nullptr;
    }
    auto picture = std::make_unique<QPixmap>(QPixmap::fromImage(image));
    picture->setDevicePixelRatio(filePixelRatio);
    return picture;
}

// Draws the mask into the picture's alpha at 0,0 at the mask's own size.
void applyMask(QPixmap &picture, const QPixmap *mask)
{
    if (!mask)
        return;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shades = mask->toImage().convertToFormat(QImage::Format_Grayscale8);
    const int width = qMin(image.width(), shades.width());
    const int height = qMin(image.height(), shades.height());
    for (int y = 0; y < height; ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        const uchar *shade = shades.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixels[x];
            pixels[x] = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 255 - shade[x]);
        }
    }
    picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(filePixelRatio);
}

// A file is read once, by the first call that finds it readable, and kept for the run;
// until then every call looks for it again. A picture gets its mask drawn in.
const QPixmap *load(const QString &fileName, const QPixmap *(*maskLoader)())
{
    const auto known = cache().find(fileName);
    if (known != cache().end())
        return known->second.get();
    std::unique_ptr<QPixmap> picture = readPicture(fileName);
    if (!picture)
        return nullptr;
    if (maskLoader)
        applyMask(*picture, maskLoader());
    return cache().emplace(fileName, std::move(picture)).first->second.get();
}

} // namespace

QString resourcesFolder()
{
    for (const QString &folder : searchedFolders()) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

void setResourcesFolder(const QString &folder)
{
    folderOverride() = folder;
}

void reset()
{
    folderOverride().clear();
    cache().clear();
    reportedFiles().clear();
    missingFolderReported() = false;
}

#define KYV_PICTURE(name)                                                                          \
    const QPixmap *name##Mask()                                                                    \
    {                                                                                              \
        return load(QStringLiteral(#name "Mask.png"), nullptr);                                    \
    }                                                                                              \
    const QPixmap *name()                                                                          \
    {                                                                                              \
        return load(QStringLiteral(#name ".png"), &name##Mask);                                    \
    }

KYV_PICTURE(Kyv)
KYV_PICTURE(unlock)
KYV_PICTURE(speaker)
KYV_PICTURE(lock)
KYV_PICTURE(openfile)
KYV_PICTURE(support)
KYV_PICTURE(help)
KYV_PICTURE(printer)

#undef KYV_PICTURE

} // namespace Pictures

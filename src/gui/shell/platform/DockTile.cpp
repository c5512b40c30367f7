/*
 * Paints a badge over the application's window icon and takes it off again. badgeUp and plainIcon
 * remember the unbadged icon, so repeated drawBadge calls paint over the plain icon and not over
 * an earlier badge.
 */
#include "shell/platform/DockTile.h"

#include "shell/Exceptions.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace DockTile {
namespace {

bool badgeUp = false;
QIcon plainIcon;

QApplication *application()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        throw NilObjectException("no application for the dock tile");
    return app;
}

} // namespace

void drawBadge(Badge badge)
{
    QApplication *app = application();
    // Only the first badge saves the icon; saving on a later call would capture the badged tile.
    if (!badgeUp)
        plainIcon = QApplication::windowIcon();

    // Tile 128 × 128, badge at x 15, y 16 of the tile as on the dock.
    QPixmap tile(128, 128);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    if (!plainIcon.isNull())
        plainIcon.paint(&painter, tile.rect());
    const QStyle::StandardPixmap which = badge == Badge::Note ? QStyle::SP_MessageBoxInformation
                                                              : QStyle::SP_MessageBoxWarning;
    app->style()->standardIcon(which).paint(&painter, QRect(15, 16, 64, 64));
    painter.end();

    QApplication::setWindowIcon(QIcon(tile));
    badgeUp = true;
}

void resetIcon()
{
    // Called only for its check: it throws when no QApplication runs, as drawBadge does.
    application();
    if (badgeUp)
        QApplication::setWindowIcon(plainIcon);
    badgeUp = false;
}

} // namespace DockTile

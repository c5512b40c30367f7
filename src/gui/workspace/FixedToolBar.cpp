/*
 * A locked toolbar whose items are all actions. Buttons are plain actions, and gaps are widget
 * actions around a fixed-width blank widget; buttons() tells the two apart by that type.
 */
#include "workspace/FixedToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWidgetAction>

namespace {

// The number of pixels of blank space in each gap, the same on every bar.
constexpr int gapWidth = 24;

} // namespace

FixedToolBar::FixedToolBar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction *FixedToolBar::addButton(const char *name, const char *caption, const char *helpTag,
                                 const QPixmap *picture)
{
    auto *item = new QAction(QString::fromUtf8(caption), this);
    item->setObjectName(QString::fromUtf8(name));
    item->setToolTip(QString::fromUtf8(helpTag));
    if (picture)
        item->setIcon(QIcon(*picture));
    addAction(item);
    return item;
}

QAction *FixedToolBar::addGap(const char *name, bool enabled)
{
    // A separator would draw a line; the gaps are blank.
    auto *spacer = new QWidget(this);
    spacer->setFixedWidth(gapWidth);
    // addWidget wraps the spacer in a QWidgetAction owned by the bar, which is the type buttons()
    // skips.
    QAction *item = addWidget(spacer);
    item->setObjectName(QString::fromUtf8(name));
    item->setEnabled(enabled);
    item->setText(QStringLiteral("Untitled"));
    item->setToolTip(QString());
    return item;
}

QStringList FixedToolBar::buttons() const
{
    QStringList names;
    // actions() keeps insertion order, so the names come out left to right.
    for (const QAction *item : actions()) {
        // A gap is the bar's own widget action; every other item is a button.
        if (!qobject_cast<const QWidgetAction *>(item) && !item->isSeparator())
            names.append(item->objectName());
    }
    return names;
}

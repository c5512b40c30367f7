/*
 * A tool bar that cannot be moved, floated or given a context menu, with text under the icons.
 * addButton makes actions from UTF-8 texts, owned by the bar, and adds them in the order of the
 * calls.
 */
#include "workspace/FixedToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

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

/*
 * Lays out children by design rectangles. Each entry pairs a layout item with its rectangle and
 * locks. setGeometry runs every entry through place for the current container size, then shifts it
 * to the layout's origin. Widgets come in through addWidget, while items Qt adds through addItem
 * keep their current geometry and no locks.
 */
#include "shell/platform/AnchorLayout.h"

#include <QWidget>

AnchorLayout::AnchorLayout(const QSize &designSize, QWidget *parent)
    : QLayout(parent)
    , designSize_(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // Rectangles count from the container's outer edge, also below a group box's caption.
    if (parent)
        parent->setAttribute(Qt::WA_LayoutOnEntireRect);
}

AnchorLayout::~AnchorLayout()
{
    // The layout owns its items, so each QWidgetItem made in addWidget is deleted here; deleting
    // the item leaves the widget itself with its parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AnchorLayout::addWidget(QWidget *widget, const QRect &designRect, Locks locks)
{
    addChildWidget(widget);
    entries_.append({new QWidgetItem(widget), designRect, locks});
    invalidate();
}

void AnchorLayout::setDesignRect(QWidget *widget, const QRect &designRect, Locks locks)
{
    // A widget that is not in the layout is ignored without notice.
    for (Entry &entry : entries_) {
        if (entry.item->widget() == widget) {
            entry.designRect = designRect;
            entry.locks = locks;
            invalidate();
            return;
        }
    }
}

QRect AnchorLayout::place(const QRect &designRect, Locks locks, const QSize &designSize,
                          const QSize &containerSize)
{
    // For example, with a design width of 400 and a container 500 wide, dx is 100. A rectangle at
    // x 10, 80 wide, locked left and right becomes 180 wide; locked right only, it moves to x 110;
    // with neither lock it stays put. A smaller container gives a negative dx, and the stretched
    // size is clamped at zero.
    const int dx = containerSize.width() - designSize.width();
    const int dy = containerSize.height() - designSize.height();
    int x = designRect.x();
    int y = designRect.y();
    int w = designRect.width();
    int h = designRect.height();
    if (locks.testFlag(Left) && locks.testFlag(Right))
        w = qMax(0, w + dx);
    else if (locks.testFlag(Right))
        x += dx;
    if (locks.testFlag(Top) && locks.testFlag(Bottom))
        h = qMax(0, h + dy);
    else if (locks.testFlag(Bottom))
        y += dy;
    return QRect(x, y, w, h);
}

void AnchorLayout::addItem(QLayoutItem *item)
{
    // Items without a design rectangle keep their own geometry.
    entries_.append({item, item->geometry(), None});
}

int AnchorLayout::count() const
{
    return int(entries_.size());
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_.at(index).item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= entries_.size())
        return nullptr;
    return entries_.takeAt(index).item;
}

QSize AnchorLayout::sizeHint() const
{
    return designSize_;
}

QSize AnchorLayout::minimumSize() const
{
    // A zero minimum lets the container shrink below the design size; stretched children then
    // narrow down to zero rather than block the resize.
    return QSize(0, 0);
}

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    for (const Entry &entry : std::as_const(entries_)) {
        // place works in container coordinates; translating by rect's corner puts the result where
        // the layout actually sits.
        const QRect placed = place(entry.designRect, entry.locks, designSize_, rect.size())
                                 .translated(rect.topLeft());
        // A widget takes its rectangle exactly, whatever its own size hints say.
        if (QWidget *widget = entry.item->widget())
            widget->setGeometry(placed);
        else
            entry.item->setGeometry(placed);
    }
}

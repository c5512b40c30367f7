#include "shell/platform/ResizableColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace {

// How far from the boundary, either side, the pointer still grips it.
constexpr int grip = 3;

class RowBoundaryDrag final : public QObject
{
public:
    explicit RowBoundaryDrag(QTableView *list)
        : QObject(list)
        , list_(list)
        , viewport_(list->viewport())
    {
        viewport_->setMouseTracking(true);
        viewport_->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport's events come until it goes, while the list is being destroyed
        // too, when it is a list no more: it is asked for nothing before a mouse event.
        if (watched != viewport_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton || !onBoundary(mouse->position().toPoint()))
                return false;
            // A press on the boundary moves it; it selects no row.
            dragging_ = true;
            grabbedAt_ = mouse->position().toPoint().x() - boundary();
            return true;
        }
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (dragging_) {
                setFirstWidth(at.x() - grabbedAt_ - list_->columnViewportPosition(0));
                return true;
            }
            showGrip(onBoundary(at));
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (!dragging_ || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return false;
            dragging_ = false;
            showGrip(onBoundary(static_cast<QMouseEvent *>(event)->position().toPoint()));
            return true;
        case QEvent::Leave:
            if (!dragging_)
                showGrip(false);
            return false;
        default:
            return false;
        }
    }

private:
    int boundary() const { return list_->columnViewportPosition(1); }

    // Only where rows are drawn is there a boundary to see and take.
    bool onBoundary(const QPoint &at) const
    {
        return list_->model() && list_->model()->columnCount() > 1 && list_->rowAt(at.y()) >= 0
               && qAbs(at.x() - boundary()) <= grip;
    }

    void setFirstWidth(int width)
    {
        const QHeaderView *header = list_->horizontalHeader();
        const int least = header->minimumSectionSize();
        // Qt keeps a stretched last column a default column wide: any wider first column
        // would push part of it out of sight.
        const int most = viewport_->width() - qMax(least, header->defaultSectionSize());
        list_->setColumnWidth(0, qMax(least, qMin(width, most)));
    }

    void showGrip(bool shown)
    {
        if (shown)
            viewport_->setCursor(Qt::SplitHCursor);
        else
            viewport_->unsetCursor();
    }

    QTableView *list_;
    QWidget *viewport_;
    bool dragging_ = false;
    int grabbedAt_ = 0; // the press's distance from the boundary, kept while dragging
};

} // namespace

void setColumnsResizableInRows(QTableView *list)
{
    new RowBoundaryDrag(list);
}

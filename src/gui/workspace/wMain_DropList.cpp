#include "workspace/wMain.h"

#include "shell/platform/Yield.h"
#include "workspace/DropRows.h"
#include "workspace/wMain_Work.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

// While the list accepts drops, dragged files are offered to it and a drop is handed
// to lstDrop_DropObject; the list's own item moving plays no part.
bool wMain::lstDrop_DragEvent(QEvent *event)
{
    if (!lstDrop->acceptDrops())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        drop->acceptProposedAction();
        lstDrop_DropObject(drop->mimeData(), int(drop->dropAction()));
        return true;
    }
    default:
        return false;
    }
}

void wMain::lstDrop_DropObject(const QMimeData *dragItem, int)
{
    const Work work(*this, Work::Quick);
    const QList<QUrl> items = dragItem && dragItem->hasUrls() ? dragItem->urls() : QList<QUrl>();
    for (const DropRows::Row &added : DropRows::rowsFor(items)) {
        auto *row = new QListWidgetItem(added.text);
        row->setData(Qt::UserRole, added.path);
        lstDrop->addItem(row);
        Yield::backgroundTurn();
    }
    sUpdateFeedbackList(DropRows::countRow(lstDrop->count()));
}

void wMain::lstDrop_Open()
{
    // Files of any type are taken; the list's own item dragging plays no part.
    lstDrop->setAcceptDrops(true);
    lstDrop->viewport()->setAcceptDrops(true);
}

void wMain::lstDrop_DoubleClick()
{
    QListWidgetItem *row = lstDrop->currentItem();
    if (row && row->isSelected())
        delete lstDrop->takeItem(lstDrop->row(row));
}

void wMain::BevelButton1_Action()
{
    sEncryptBatch();
}

#include "workspace/wMain.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>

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

void wMain::lstDrop_DropObject(const QMimeData *, int) {}

void wMain::lstDrop_Open() {}

void wMain::lstDrop_DoubleClick() {}

void wMain::BevelButton1_Action()
{
    sEncryptBatch();
}

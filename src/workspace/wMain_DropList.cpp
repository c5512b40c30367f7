#include "workspace/wMain.h"

#include "shell/platform/Yield.h"
#include "workspace/OutputNames.h"
#include "workspace/wMain_Work.h"

#include <QDir>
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

// A row per file, in the order dropped; data that carries no file adds no row. The
// count row is added in every case.
void wMain::lstDrop_DropObject(const QMimeData *dragItem, int)
{
    const Work work(*this, Work::Quick);
    const QList<QUrl> items = dragItem && dragItem->hasUrls() ? dragItem->urls() : QList<QUrl>();
    if (!items.isEmpty() && items.first().isLocalFile()) {
        for (const QUrl &item : items) {
            if (!item.isLocalFile())
                continue;
            const QString path = QDir::cleanPath(item.toLocalFile());
            const QString name = OutputNames::nameOf(path);
            auto *row = new QListWidgetItem(name.isEmpty() ? path : name);
            row->setData(Qt::UserRole, path);
            lstDrop->addItem(row);
            Yield::backgroundTurn();
        }
    }
    sUpdateFeedbackList(QStringLiteral("Files Added for Batch Encryption: ") + QString::number(lstDrop->count()));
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

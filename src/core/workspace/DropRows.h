#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QtGlobal>

// The rows a drop adds to the batch list: one per local file, in the order dropped, each
// showing the file's name (its cleaned path when it has none) and carrying that path.
// Data whose first item is no local file adds none. Whatever was added, the drop ends
// with a feedback row telling the list's new size.
namespace DropRows {

struct Row
{
    QString text;
    QString path;
};

QList<Row> rowsFor(const QList<QUrl> &items);
QString countRow(qsizetype listSize);

} // namespace DropRows

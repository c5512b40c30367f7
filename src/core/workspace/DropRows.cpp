/*
 * Turns dropped URLs into batch rows of display text and cleaned local path, and words the count
 * row.
 */
#include "workspace/DropRows.h"

#include "workspace/OutputNames.h"

#include <QDir>

namespace DropRows {

QList<Row> rowsFor(const QList<QUrl> &items)
{
    QList<Row> rows;
    // Only the first item decides whether the drop adds rows; later non-local items are merely
    // skipped.
    if (items.isEmpty() || !items.first().isLocalFile())
        return rows;
    for (const QUrl &item : items) {
        if (!item.isLocalFile())
            continue;
        const QString path = QDir::cleanPath(item.toLocalFile());
        const QString name = OutputNames::nameOf(path);
        rows.append({name.isEmpty() ? path : name, path});
    }
    return rows;
}

QString countRow(qsizetype listSize)
{
    return QStringLiteral("Files Added for Batch Encryption: ") + QString::number(listSize);
}

} // namespace DropRows

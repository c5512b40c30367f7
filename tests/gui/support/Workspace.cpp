/*
 * Resets the main window between cases and reads its feedback table and drop list back as plain
 * strings, so tests compare lists rather than widgets.
 */
#include "Workspace.h"

#include "workspace/mMenu.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace kyvtest {

wMain *freshMainWindow()
{
    wMain *window = wMain::instance();
    window->show();
    // Returns nullptr when the window never gets exposed, so the caller's check fails instead of
    // driving an unseen window.
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->edtCipherText->clear();
    window->edtClearText->clear();
    window->edtSecret->clear();
    window->lstFeedback->setRowCount(0);
    window->lstDrop->clear();
    window->pBatchCount = 0;
    return window;
}

bool trigger(const QString &itemName)
{
    QAction *item = mMenu::instance()->item(itemName);
    if (!item)
        return false;
    item->trigger();
    return true;
}

void addEarlierRow(wMain *window)
{
    window->lstFeedback->insertRow(0);
    // Only column 1 gets text, the column feedback reads.
    window->lstFeedback->setItem(0, 1, new QTableWidgetItem(QStringLiteral("earlier")));
}

QStringList feedback(const wMain *window)
{
    QStringList messages;
    for (int row = 0; row < window->lstFeedback->rowCount(); ++row) {
        const QTableWidgetItem *cell = window->lstFeedback->item(row, 1);
        messages.append(cell ? cell->text() : QString());
    }
    return messages;
}

QStringList dropped(const wMain *window)
{
    QStringList files;
    for (int row = 0; row < window->lstDrop->count(); ++row)
        files.append(window->lstDrop->item(row)->data(Qt::UserRole).toString());
    return files;
}

} // namespace kyvtest

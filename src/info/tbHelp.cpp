#include "info/tbHelp.h"

#include "workspace/Pictures.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace {

QAction *pushButton(QToolBar *bar, const QString &name, const QString &caption,
                    const QString &helpTag, const QPixmap *picture)
{
    auto *item = new QAction(caption, bar);
    item->setObjectName(name);
    item->setToolTip(helpTag);
    // Without its picture the button shows its caption alone.
    if (picture)
        item->setIcon(QIcon(*picture));
    bar->addAction(item);
    return item;
}

} // namespace

tbHelp::tbHelp(QWidget *parent)
    : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMovable(false);
    tooSpeak = pushButton(this, QStringLiteral("tooSpeak"), QStringLiteral("Speak"),
                          QStringLiteral("Read the Help Text Aloud"), Pictures::speaker());
    tooPrint = pushButton(this, QStringLiteral("tooPrint"), QStringLiteral("Print"),
                          QStringLiteral("Print the Help Text"), Pictures::printer());
    ToolItem1 = new QAction(QStringLiteral("Untitled"), this);
    ToolItem1->setObjectName(QStringLiteral("ToolItem1"));
    ToolItem1->setSeparator(true);
    addAction(ToolItem1);
}

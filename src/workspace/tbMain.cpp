#include "workspace/tbMain.h"

#include "workspace/Pictures.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int gapWidth = 24;

QAction *button(tbMain *bar, const char *name, const char *caption, const char *helpTag,
                const QPixmap *picture)
{
    auto *item = new QAction(QString::fromUtf8(caption), bar);
    item->setObjectName(QString::fromUtf8(name));
    item->setToolTip(QString::fromUtf8(helpTag));
    // A missing picture leaves the button with its caption alone.
    if (picture)
        item->setIcon(QIcon(*picture));
    bar->addAction(item);
    return item;
}

QAction *gap(tbMain *bar, const char *name, bool enabled)
{
    auto *spacer = new QWidget(bar);
    spacer->setFixedWidth(gapWidth);
    QAction *item = bar->addWidget(spacer);
    item->setObjectName(QString::fromUtf8(name));
    item->setEnabled(enabled);
    item->setText(QStringLiteral("Untitled"));
    item->setToolTip(QString());
    return item;
}

} // namespace

tbMain::tbMain(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The bar cannot be hidden from a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);

    tooOpen = button(this, "tooOpen", "Open", "Open an Encrypted File", Pictures::openfile());
    space1 = gap(this, "space1", true);
    tooDecrypt = button(this, "tooDecrypt", "Decrypt", "Decrypt the Cipher Text", Pictures::unlock());
    tooDecryptB = button(this, "tooDecryptB", "Decrypt File", "Decrypt a File", Pictures::unlock());
    space2 = gap(this, "space2", false);
    tooSpeak = button(this, "tooSpeak", "Speak", "Read the Clear Text Aloud", Pictures::speaker());
    tooPrint = button(this, "tooPrint", "Print", "Print the Clear Text", Pictures::printer());
    tooHelp = button(this, "tooHelp", "Help", "KyvCipher Help", Pictures::help());
    tooSupport = button(this, "tooSupport", "Support", "Email Support", Pictures::support());

    connect(this, &QToolBar::actionTriggered, this, &tbMain::Action);
}

/*
 * Builds the main toolbar from buttons with 32-pixel icons and fixed-width spacer items, each with
 * an object name, and hands triggered actions to tbMain::Action.
 */
#include "workspace/tbMain.h"

#include "workspace/Pictures.h"

#include <QAction>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int gapWidth = 24;

// A 24-pixel blank widget added as a toolbar action; its object name, enabled state and text are
// set on the action, not on the widget.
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
    : FixedToolBar(parent)
{
    setIconSize(QSize(32, 32));

    tooOpen = addButton("tooOpen", "Open", "Open an Encrypted File", Pictures::openfile());
    space1 = gap(this, "space1", true);
    tooDecrypt = addButton("tooDecrypt", "Decrypt", "Decrypt the Cipher Text", Pictures::unlock());
    tooDecryptB = addButton("tooDecryptB", "Decrypt File", "Decrypt a File", Pictures::unlock());
    space2 = gap(this, "space2", false);
    tooSpeak = addButton("tooSpeak", "Speak", "Read the Clear Text Aloud", Pictures::speaker());
    tooPrint = addButton("tooPrint", "Print", "Print the Clear Text", Pictures::printer());
    tooHelp = addButton("tooHelp", "Help", "KyvCipher Help", Pictures::help());
    tooSupport = addButton("tooSupport", "Support", "Email Support", Pictures::support());

    // Each triggered toolbar action is passed, as the action itself, to tbMain::Action.
    connect(this, &QToolBar::actionTriggered, this, &tbMain::Action);
}

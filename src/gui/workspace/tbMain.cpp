/*
 * Builds the main window's toolbar at 32-pixel icons: buttons and two gaps, each with an object
 * name, added left to right. Every triggered action is passed on through the Action signal, and
 * the window picks the command by that name.
 */
#include "workspace/tbMain.h"

#include "workspace/Pictures.h"

#include <QAction>
#include <QPixmap>

tbMain::tbMain(QWidget *parent)
    : FixedToolBar(parent)
{
    setIconSize(QSize(32, 32));

    tooOpen = addButton("tooOpen", "Open", "Open an Encrypted File", Pictures::openfile());
    space1 = addGap("space1", true);
    tooDecrypt = addButton("tooDecrypt", "Decrypt", "Decrypt the Cipher Text", Pictures::unlock());
    tooDecryptB = addButton("tooDecryptB", "Decrypt File", "Decrypt a File", Pictures::unlock());
    space2 = addGap("space2", false);
    tooSpeak = addButton("tooSpeak", "Speak", "Read the Clear Text Aloud", Pictures::speaker());
    tooPrint = addButton("tooPrint", "Print", "Print the Clear Text", Pictures::printer());
    tooHelp = addButton("tooHelp", "Help", "KyvCipher Help", Pictures::help());
    tooSupport = addButton("tooSupport", "Support", "Email Support", Pictures::support());

    // QToolBar reports any triggered action here; the handler connected in wMain receives the item
    // itself.
    connect(this, &QToolBar::actionTriggered, this, &tbMain::Action);
}

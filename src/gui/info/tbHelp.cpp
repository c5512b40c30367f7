/*
 * Builds the help toolbar's two buttons and its gap through FixedToolBar; the names given here are
 * the ones the help window's routes list.
 */
#include "info/tbHelp.h"

#include "workspace/Pictures.h"

#include <QAction>

tbHelp::tbHelp(QWidget *parent)
    : FixedToolBar(parent)
{
    tooSpeak = addButton("tooSpeak", "Speak", "Read the Help Text Aloud", Pictures::speaker());
    tooPrint = addButton("tooPrint", "Print", "Print the Help Text", Pictures::printer());
    ToolItem1 = addGap("ToolItem1", true);
}

#pragma once

#include "workspace/FixedToolBar.h"

class QAction;

// The help window's toolbar: Speak, Print and a gap. It handles no click
// itself; the window dispatches on the clicked item's name.
class tbHelp : public FixedToolBar
{
    Q_OBJECT

public:
    explicit tbHelp(QWidget *parent = nullptr);

    QAction *tooSpeak;
    QAction *tooPrint;
    QAction *ToolItem1;
};

#pragma once

#include <QToolBar>

class QAction;

// The help window's toolbar: Speak, Print and a gap. It handles no click
// itself; the window dispatches on the clicked item's name.
class tbHelp : public QToolBar
{
    Q_OBJECT

public:
    explicit tbHelp(QWidget *parent = nullptr);

    QAction *tooSpeak;
    QAction *tooPrint;
    QAction *ToolItem1;
};

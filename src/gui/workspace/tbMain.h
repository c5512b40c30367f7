#pragma once

#include "workspace/FixedToolBar.h"

class QAction;

// The main window's toolbar. It only builds its items; the window decides what a
// click does, by the clicked item's name (the item's object name).
class tbMain : public FixedToolBar
{
    Q_OBJECT

public:
    explicit tbMain(QWidget *parent = nullptr);

    // The items, left to right; space1 and space2 are gaps between the groups.
    QAction *tooOpen = nullptr;
    QAction *space1 = nullptr;
    QAction *tooDecrypt = nullptr;
    QAction *tooDecryptB = nullptr;
    QAction *space2 = nullptr;
    QAction *tooSpeak = nullptr;
    QAction *tooPrint = nullptr;
    QAction *tooHelp = nullptr;
    QAction *tooSupport = nullptr;

signals:
    // A click on one of the items.
    void Action(QAction *item);
};

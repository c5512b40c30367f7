/*
 * Keeps one mMenu for the process, created on the first call and never freed; lookups search its
 * children by object name.
 */
#include "workspace/mMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Placeholder until the menu bar is built.
mMenu *mMenu::instance()
{
    static mMenu *theMenu = new mMenu;
    return theMenu;
}

mMenu::mMenu() = default;

void mMenu::fillMenuBar(QMenuBar *) const {}

QMenu *mMenu::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QAction *mMenu::item(const QString &name) const
{
    return findChild<QAction *>(name);
}

#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The program's single menu bar: its menus and their actions exist once, and
// every window that shows a menu bar fills its own QMenuBar with these same objects.
class mMenu : public QObject
{
    Q_OBJECT

public:
    // The one instance, created on the first call.
    static mMenu *instance();

    // Puts the menus, in their order, into a window's menu bar.
    void fillMenuBar(QMenuBar *bar) const;
    // A menu or menu item by its name ("EditMenu", "FileOpen", ...); nullptr when none.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;

private:
    mMenu();
};

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

// The program's single menu bar: its menus and their actions exist once, and
// every window that shows a menu bar fills its own QMenuBar with these same objects.
// Menus and entries are found by name; the object names are those names.
class mMenu : public QObject
{
    Q_OBJECT

public:
    // The one instance, created on the first call and kept until the program quits.
    static mMenu *instance();
    ~mMenu() override;

    // Puts the menus, in their order, into a window's menu bar.
    void fillMenuBar(QMenuBar *bar) const;
    // A menu or menu item by its name ("EditMenu", "FileOpen", ...); nullptr when none.
    // item() also finds a menu's own action by the menu's name.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;
    // The items whose command a window handles, by name: every item but the menu titles,
    // the separators, the Edit entries and Quit, which the menu bar serves itself.
    QStringList windowCommands() const;
    // The menus from left to right.
    QList<QMenu *> menus() const { return menus_; }

private:
    mMenu();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    // Appends a built menu to the bar, with its entries.
    void append(QMenu *menu);

    QList<QMenu *> menus_;
    QList<QAction *> items_;
    QStringList windowCommands_;
};

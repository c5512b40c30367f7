#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The one table that decides what a command runs: each row names a menu item, a tool item
// or both (by object name) and the handler they run. A name no row has runs nothing (the
// gaps between tool items). mismatches() tells where a window's items and the table part
// ways, so a renamed item fails loudly instead of doing nothing.
class CommandRoutes
{
public:
    struct Route
    {
        const char *menuItem; // nullptr: no menu item runs this row
        const char *toolItem; // nullptr: no tool item runs this row
        std::function<void()> handler;
    };

    CommandRoutes() = default;
    explicit CommandRoutes(QList<Route> routes);

    const QList<Route> &routes() const { return routes_; }
    // Runs the handler for a clicked tool item; false when no row names it.
    bool runToolItem(const QString &name) const;

    // One text per disagreement, none when table and window agree: a row without a handler,
    // an item named by two rows, a row's menu item that menuItems lacks, a row's tool item
    // that toolItems lacks unless toolItemsOffBar names it (a row kept for whatever tool item
    // bears the name), and an item of menuItems or toolItems that no row routes.
    QStringList mismatches(const QStringList &menuItems, const QStringList &toolItems,
                           const QStringList &toolItemsOffBar = {}) const;
    // The same check where a window is built: each mismatch is logged as critical, and a
    // debug build stops at once.
    void verify(const QStringList &menuItems, const QStringList &toolItems,
                const QStringList &toolItemsOffBar = {}) const;

private:
    QList<Route> routes_;
};

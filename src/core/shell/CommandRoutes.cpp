/*
 * Holds a fixed list of routes pairing menu and tool item names with handlers, runs a handler when
 * a clicked tool item's name matches, and cross-checks the list against a window's item names.
 * Names compare with TextRule's exact, case-sensitive rule, and a null name pointer reads as the
 * empty text.
 */
#include "shell/CommandRoutes.h"

#include "shell/Logging.h"
#include "shell/TextRule.h"

#include <utility>

namespace {

bool listed(const QStringList &names, const QString &name)
{
    for (const QString &each : names) {
        if (TextRule::equals(each, name))
            return true;
    }
    return false;
}

QString nameOf(const char *item)
{
    return item ? QString::fromUtf8(item) : QString();
}

} // namespace

CommandRoutes::CommandRoutes(QList<Route> routes)
    : routes_(std::move(routes))
{}

bool CommandRoutes::runToolItem(const QString &name) const
{
    for (const Route &route : routes_) {
        // The first matching row wins; a matching row without a handler still returns true, so the
        // click counts as routed.
        if (route.toolItem && TextRule::equals(nameOf(route.toolItem), name)) {
            if (route.handler)
                route.handler();
            return true;
        }
    }
    return false;
}

QStringList CommandRoutes::mismatches(const QStringList &menuItems, const QStringList &toolItems,
                                      const QStringList &toolItemsOffBar) const
{
    QStringList routedMenu;
    QStringList routedTools;
    QStringList found;
    // One pass records every routed name, so a name's second row is reported when that row is
    // reached while the first row stays the one that runs.
    for (const Route &route : routes_) {
        const QString menuItem = nameOf(route.menuItem);
        const QString toolItem = nameOf(route.toolItem);
        // A row without a handler is named by its menu item, or by its tool item when the menu
        // name is empty.
        if (!route.handler)
            found.append(QStringLiteral("\"%1\" has no handler")
                             .arg(menuItem.isEmpty() ? toolItem : menuItem));
        if (route.menuItem) {
            if (listed(routedMenu, menuItem))
                found.append(QStringLiteral("menu item \"%1\" has two rows").arg(menuItem));
            routedMenu.append(menuItem);
            if (!listed(menuItems, menuItem))
                found.append(QStringLiteral("no menu item \"%1\"").arg(menuItem));
        }
        if (route.toolItem) {
            if (listed(routedTools, toolItem))
                found.append(QStringLiteral("tool item \"%1\" has two rows").arg(toolItem));
            routedTools.append(toolItem);
            // A tool item found only in toolItemsOffBar passes here, and the closing loops check
            // only menuItems and toolItems, so off-bar names without a row are never reported.
            if (!listed(toolItems, toolItem) && !listed(toolItemsOffBar, toolItem))
                found.append(QStringLiteral("no tool item \"%1\"").arg(toolItem));
        }
    }
    for (const QString &item : menuItems) {
        if (!listed(routedMenu, item))
            found.append(QStringLiteral("menu item \"%1\" runs nothing").arg(item));
    }
    for (const QString &item : toolItems) {
        if (!listed(routedTools, item))
            found.append(QStringLiteral("tool item \"%1\" runs nothing").arg(item));
    }
    return found;
}

void CommandRoutes::verify(const QStringList &menuItems, const QStringList &toolItems,
                           const QStringList &toolItemsOffBar) const
{
    const QStringList found = mismatches(menuItems, toolItems, toolItemsOffBar);
    for (const QString &mismatch : found)
        qCCritical(lcKyvDecrypt) << "Command routing:" << mismatch;
    Q_ASSERT_X(found.isEmpty(), "CommandRoutes::verify",
               "the items and the command table disagree");
}

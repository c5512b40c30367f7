#pragma once

#include <QIcon>

// The application's icon as the task bar or dock shows it, with a badge painted over it.
namespace DockTile {

enum class Badge { Note, Caution };

void drawBadge(Badge badge);
// Back to the program's own icon.
void resetIcon();

} // namespace DockTile

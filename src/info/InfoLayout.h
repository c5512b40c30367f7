#pragma once

#include "shell/platform/AnchorLayout.h"

#include <QFont>

class QWidget;

// Small helpers the help, about and preferences windows share.
namespace InfoLayout {

// The smaller of the two system fonts, for captions and fine print.
QFont smallSystemFont();

// Puts a control into the layout at exactly its design rectangle, whatever
// size its own kind would prefer.
void place(AnchorLayout *layout, QWidget *control, const QRect &designRect,
           AnchorLayout::Locks locks);

// Gives a control already in the layout a new design rectangle.
void relocate(AnchorLayout *layout, QWidget *control, const QRect &designRect,
              AnchorLayout::Locks locks);

// True on the Linux layout variant.
bool linuxLayout();

} // namespace InfoLayout

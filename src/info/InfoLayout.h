#pragma once

#include "shell/platform/AnchorLayout.h"

class QWidget;

// Small helpers the help, about and preferences windows share.
namespace InfoLayout {

// Gives a control already in the layout a new design rectangle.
void relocate(AnchorLayout *layout, QWidget *control, const QRect &designRect,
              AnchorLayout::Locks locks);

// True on the Linux layout variant.
bool linuxLayout();

} // namespace InfoLayout

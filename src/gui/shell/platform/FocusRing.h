#pragma once

class QWidget;

// Gives a control a ring around its edge, in the highlight colour, while it holds the
// keyboard focus: also an empty list, where the style draws no focused row.
void setFocusRing(QWidget *control);

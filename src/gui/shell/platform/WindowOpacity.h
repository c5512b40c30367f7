#pragma once

class QWidget;

// Window opacity as the windows use it: prepare once, then set 0.0 to 1.0.
bool MakeTransparentMBS(QWidget *window);
void TransparencyMBS(QWidget *window, float opacity);

#pragma once

class QSlider;
class QWidget;

// The slider the main and help windows set their opacity with: 10 to 100, at 100,
// following the thumb live while it is dragged.
QSlider *makeTransparencySlider(QWidget *parent = nullptr);

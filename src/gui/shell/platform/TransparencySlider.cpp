/*
 * Builds the horizontal slider named slideTransparency, ranging 10 to 100 and starting at 100; it
 * takes focus only by clicking, never by Tab.
 */
#include "shell/platform/TransparencySlider.h"

#include <QSlider>

QSlider *makeTransparencySlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("slideTransparency"));
    slider->setRange(10, 100);
    slider->setValue(100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    slider->setFocusPolicy(Qt::ClickFocus);
    slider->setAccessibleName(QStringLiteral("Transparency"));
    return slider;
}

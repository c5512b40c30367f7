#include "info/InfoLayout.h"

#include "shell/TextRule.h"
#include "shell/mCodeBaseGlv.h"

#include <QApplication>
#include <QWidget>

namespace InfoLayout {

QFont smallSystemFont()
{
    // The small system font is to the system font as 11 to 13 points.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, font.pixelSize() * 11 / 13));
    return font;
}

void place(AnchorLayout *layout, QWidget *control, const QRect &designRect,
           AnchorLayout::Locks locks)
{
    // A fixed size policy (buttons, popups) would keep the control at its own
    // preferred height, centred in the rectangle.
    control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(control, designRect, locks);
}

void relocate(AnchorLayout *layout, QWidget *control, const QRect &designRect,
              AnchorLayout::Locks locks)
{
    layout->removeWidget(control);
    place(layout, control, designRect, locks);
}

bool linuxLayout()
{
    return TextRule::equals(mCodeBaseGlv::GETpPlatform(), QStringLiteral("L"));
}

} // namespace InfoLayout

#include "info/InfoLayout.h"

#include "shell/TextRule.h"
#include "shell/mCodeBaseGlv.h"

#include <QWidget>

namespace InfoLayout {

void relocate(AnchorLayout *layout, QWidget *control, const QRect &designRect,
              AnchorLayout::Locks locks)
{
    layout->removeWidget(control);
    layout->addWidget(control, designRect, locks);
}

bool linuxLayout()
{
    return TextRule::equals(mCodeBaseGlv::GETpPlatform(), QStringLiteral("L"));
}

} // namespace InfoLayout

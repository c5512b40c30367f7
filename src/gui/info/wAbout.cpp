/*
 * instance() keeps at most one live about box through a guarded pointer. The constructor lays out
 * the labels, logo, separators and Close on fixed design rectangles, and Event_Open then fills the
 * texts from mProgramInfo and the platform name. Close only closes the window; its deletion
 * follows from InfoDialog's close attribute.
 */
#include "info/wAbout.h"

#include "shell/mCodeBaseGlv.h"
#include "shell/mProgramInfo.h"
#include "shell/platform/AnchorLayout.h"
#include "shell/platform/SystemFonts.h"
#include "workspace/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

// The QPointer turns null once the window, which is deleted on close, is destroyed, so instance()
// never returns a dangling pointer.
QPointer<wAbout> openWindow;

const QSize designSize(406, 394);
// Kept as a constant because Event_Open derives a taller rectangle from it.
const QRect closeRect(163, 354, 80, 20);

QLabel *centredLabel(QWidget *parent, const QString &name, const QString &text, bool bold,
                     const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont shown = font;
    shown.setBold(bold);
    label->setFont(shown);
    return label;
}

QFrame *separator(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

wAbout *wAbout::instance()
{
    // A window that has started closing but is not yet deleted is replaced rather than shown
    // again.
    if (!openWindow || openWindow->isClosed())
        openWindow = new wAbout;
    return openWindow;
}

wAbout::wAbout()
    : InfoDialog(QStringLiteral("About ..."), designSize)
{
    setObjectName(QStringLiteral("wAbout"));
    CreateControls();
    Event_Open();
}

void wAbout::CreateControls()
{
    AnchorLayout *layout = anchors();
    const QFont system = font();
    const QFont small = SystemFonts::smallSystem();
    // Every control gets the same AnchorLayout::None locks; the window has a fixed size anyway.
    const AnchorLayout::Locks fixed = AnchorLayout::None;

    // Placeholder texts, which Event_Open replaces once all the controls exist.
    sttProgramName = centredLabel(this, QStringLiteral("sttProgramName"), QStringLiteral("Name"),
                                  true, system);
    layout->addWidget(sttProgramName, QRect(20, 205, 366, 20), fixed);

    sttVersion = centredLabel(this, QStringLiteral("sttVersion"), QStringLiteral("Version"), false,
                              small);
    layout->addWidget(sttVersion, QRect(20, 322, 366, 20), fixed);

    layout->addWidget(separator(this, QStringLiteral("Separator1")), QRect(0, 264, 406, 4), fixed);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Close stays the one default button, pressed by Return, and taking focus does not make
    // another button the default.
    btnClose->setAutoDefault(false);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &wAbout::btnClose_Action);
    layout->addWidget(btnClose, closeRect, fixed);

    sttCopyright = centredLabel(this, QStringLiteral("sttCopyright"),
                                QStringLiteral("Copyright \u00A9 2026 Kyvan"), false, small);
    layout->addWidget(sttCopyright, QRect(20, 274, 366, 20), fixed);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    // A missing logo leaves the well empty.
    if (const QPixmap *logo = Pictures::Kyv())
        ImageWell1->setPixmap(*logo);
    ImageWell1->setAlignment(Qt::AlignCenter);
    layout->addWidget(ImageWell1, QRect(127, 14, 152, 183), fixed);

    sttProgramSubName = centredLabel(this, QStringLiteral("sttProgramSubName"),
                                     QStringLiteral("SubName"), true, system);
    layout->addWidget(sttProgramSubName, QRect(20, 237, 366, 20), fixed);

    layout->addWidget(separator(this, QStringLiteral("Separator2")), QRect(0, 306, 406, 4), fixed);
}

void wAbout::Event_Open()
{
    // When fPlatformIs matches "L", Close keeps its top-left corner but grows 10 units taller,
    // from 80 by 20 to 80 by 30.
    if (mCodeBaseGlv::fPlatformIs(QStringLiteral("L")))
        anchors()->setDesignRect(btnClose, closeRect.adjusted(0, 0, 0, 10), AnchorLayout::None);
    const QString platform = mCodeBaseGlv::GETpPlatform();
    sttProgramName->setText(mProgramInfo::GETpProgramName());
    sttProgramSubName->setText(mProgramInfo::GETpProgramSubName());
    // The version line reads as version, platform and build joined by " - ".
    sttVersion->setText(mProgramInfo::GETpProgramVersion() + QStringLiteral(" - ") + platform
                        + QStringLiteral(" - ") + mProgramInfo::GETpProgramBuild());
}

void wAbout::btnClose_Action()
{
    close();
}

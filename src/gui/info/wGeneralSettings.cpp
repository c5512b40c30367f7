/*
 * Shows the two general preferences as check boxes, and instance() keeps one live window.
 * Event_Open loads the stored TRUE/FALSE texts into the boxes. Save writes both boxes back as
 * TRUE/FALSE texts through mGeneralSettings and then closes, while Cancel closes without writing.
 * The stored values are read only when the window is built, so changes made elsewhere while it is
 * open are not shown.
 */
#include "info/wGeneralSettings.h"

#include "shell/TextRule.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/platform/AnchorLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The QPointer turns null when the deleted-on-close window is destroyed, so instance() never
// returns a dangling pointer.
QPointer<wGeneralSettings> openWindow;

const QSize designSize(522, 200);
const QRect saveRect(410, 160, 80, 20);
// Kept as constants because Event_Open derives taller rectangles from them.
const QRect cancelRect(318, 160, 80, 20);

// The switches are stored as the texts TRUE and FALSE, not as booleans.
QString switchText(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Any stored value that TextRule::equals does not match to TRUE leaves its box unchecked.
bool switchOn(const QString &value)
{
    return TextRule::equals(value, QStringLiteral("TRUE"));
}

} // namespace

wGeneralSettings *wGeneralSettings::instance()
{
    // A window that has started closing is replaced rather than shown again.
    if (!openWindow || openWindow->isClosed())
        openWindow = new wGeneralSettings;
    return openWindow;
}

wGeneralSettings::wGeneralSettings()
    : InfoDialog(QStringLiteral("Preferences"), designSize)
{
    setObjectName(QStringLiteral("wGeneralSettings"));
    CreateControls();
    Event_Open();
}

void wGeneralSettings::CreateControls()
{
    // The check boxes and buttons lie over the group box as its siblings: the
    // buttons sit below the box's frame, where a child of the box would be cut off.
    AnchorLayout *layout = anchors();
    const AnchorLayout::Locks fixed = AnchorLayout::None;

    GroupBox2 = new QGroupBox(QStringLiteral("Configuration"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    layout->addWidget(GroupBox2, QRect(20, 14, 482, 134), fixed);

    chkUseSpeech = new QCheckBox(QStringLiteral("Use Speech"), this);
    chkUseSpeech->setObjectName(QStringLiteral("chkUseSpeech"));
    layout->addWidget(chkUseSpeech, QRect(108, 62, 211, 20), fixed);

    chkUpdateStartup = new QCheckBox(QStringLiteral("Check for Updates at Startup"), this);
    chkUpdateStartup->setObjectName(QStringLiteral("chkUpdateStartup"));
    layout->addWidget(chkUpdateStartup, QRect(108, 94, 211, 20), fixed);

    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    // Save is the default button, so Return saves. Cancel has neither flag, so it never takes
    // Return, even when it has focus.
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &wGeneralSettings::btnSave_Action);
    layout->addWidget(btnSave, saveRect, fixed);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &wGeneralSettings::btnCancel_Action);
    layout->addWidget(btnCancel, cancelRect, fixed);

    // Tab runs from the two boxes to Save and then Cancel; the group box is not in the chain.
    setTabOrder(chkUseSpeech, chkUpdateStartup);
    setTabOrder(chkUpdateStartup, btnSave);
    setTabOrder(btnSave, btnCancel);
}

void wGeneralSettings::Event_Open()
{
    if (mCodeBaseGlv::fPlatformIs(QStringLiteral("L"))) {
        // When fPlatformIs matches "L", both buttons keep their top-left corners and grow 10 units
        // taller, from 20 to 30.
        anchors()->setDesignRect(btnSave, saveRect.adjusted(0, 0, 0, 10), AnchorLayout::None);
        anchors()->setDesignRect(btnCancel, cancelRect.adjusted(0, 0, 0, 10), AnchorLayout::None);
    }
    // Each box shows its stored switch as it was when the window was built.
    chkUpdateStartup->setChecked(switchOn(mGeneralSettings::GETpUpdateAtStartup()));
    chkUseSpeech->setChecked(switchOn(mGeneralSettings::GETpUseSpeech()));
}

void wGeneralSettings::btnSave_Action()
{
    const QString updateAtStartup = switchText(chkUpdateStartup);
    const QString useSpeech = switchText(chkUseSpeech);
    // A failed write leaves the window open; the error goes on to the catch-all.
    mGeneralSettings::sSavePrefs(updateAtStartup, useSpeech);
    close();
}

void wGeneralSettings::btnCancel_Action()
{
    // The changes made to the boxes are dropped and the stored values stay untouched.
    close();
}

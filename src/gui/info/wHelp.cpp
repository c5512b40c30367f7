/*
 * instance() keeps one live help window. The constructor fills the shared menu bar, builds the
 * anchored controls under the toolbar and checks the command routes against the toolbar's buttons.
 * Event_Open then restores the saved place, size and transparency and fills the topic popup.
 * Toolbar clicks reach sSpeak and sPrint through commands_, by the clicked item's object name. On
 * close, the window is marked closed, its geometry and slider value are saved through
 * mScreenSettings, and the closing transition plays.
 */
#include "info/wHelp.h"

#include "info/tbHelp.h"
#include "shell/Speech.h"
#include "shell/Transitions.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mScreenSettings.h"
#include "shell/platform/AnchorLayout.h"
#include "shell/platform/SystemFonts.h"
#include "shell/platform/TransparencySlider.h"
#include "shell/platform/WindowContent.h"
#include "shell/platform/WindowOpacity.h"
#include "workspace/TextPrinting.h"
#include "workspace/mMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>

namespace {

// The QPointer turns null once the deleted-on-close window is destroyed.
QPointer<wHelp> openWindow;

// The least size also serves as the design size the AnchorLayout places controls against.
const QSize designSize(wHelp::minWidth, wHelp::minHeight);
const QRect popupRect(32, 48, 397, 20);
// The popup keeps its size and stays at the top-left as the window grows, while the group box and
// text area follow all four edges.
constexpr AnchorLayout::Locks popupLocks = AnchorLayout::Left | AnchorLayout::Top;
constexpr AnchorLayout::Locks allEdges = AnchorLayout::Left | AnchorLayout::Top
                                         | AnchorLayout::Right | AnchorLayout::Bottom;

} // namespace

wHelp *wHelp::instance()
{
    // closed_ is read directly here; closeEvent sets it before the window is deleted, so a closing
    // window is never reused.
    if (!openWindow || openWindow->closed_)
        openWindow = new wHelp;
    return openWindow;
}

wHelp::wHelp()
    : commands_({CommandRoutes::Route{nullptr, "tooSpeak", [this] { sSpeak(); }},
                 CommandRoutes::Route{nullptr, "tooPrint", [this] { sPrint(); }}})
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("wHelp"));
    mMenu::instance()->fillMenuBar(menuBar());
    setWindowTitle(QStringLiteral("Help"));
    CreateControls();
    // verify runs only after CreateControls, because it needs tbHelp1's buttons; routeMismatches
    // reports the same comparison on request.
    commands_.verify({}, tbHelp1->buttons());
    Event_Open();
}

void wHelp::CreateControls()
{
    // Sizes, the least and the saved ones, are those of this area below the menu
    // bar and the toolbar, as in the main window.
    auto *area = new QWidget(this);
    area->setMinimumSize(designSize);
    area->setMaximumSize(HelpWindowGeometry::maxSize, HelpWindowGeometry::maxSize);
    // The layout sits on the central area rather than the window, so design coordinates start
    // below the menu bar and the toolbar.
    anchors_ = new AnchorLayout(designSize, area);
    setCentralWidget(area);

    slideTransparency = makeTransparencySlider(area);
    connect(slideTransparency, &QSlider::valueChanged, this,
            &wHelp::slideTransparency_ValueChanged);
    anchors_->addWidget(slideTransparency, QRect(20, 459, 100, 16),
                        AnchorLayout::Left | AnchorLayout::Bottom);

    // The text area and the popup lie over the group box as its siblings, at
    // the same window coordinates, so one layout keeps them all in place.
    grpHelp = new QGroupBox(QStringLiteral("KyvDecrypt Help System"), area);
    grpHelp->setObjectName(QStringLiteral("grpHelp"));
    grpHelp->setFont(SystemFonts::smallSystem());
    anchors_->addWidget(grpHelp, QRect(20, 14, 421, 433), allEdges);

    // Read-only and wrapped to the widget's width with no horizontal scroll bar; Tab moves focus
    // out of the editor instead of inserting a tab.
    edtHelpText = new QPlainTextEdit(area);
    edtHelpText->setObjectName(QStringLiteral("edtHelpText"));
    edtHelpText->setReadOnly(true);
    edtHelpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edtHelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtHelpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtHelpText->setTabChangesFocus(true);
    QPalette colours = edtHelpText->palette();
    colours.setColor(QPalette::Text, QColor(0x81, 0x7B, 0x67));
    colours.setColor(QPalette::Base, Qt::white);
    edtHelpText->setPalette(colours);
    // Right-click requests go to edtHelpText_MouseDown, which shows the shared Edit menu in place
    // of the editor's own menu.
    edtHelpText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edtHelpText, &QWidget::customContextMenuRequested, this, &wHelp::edtHelpText_MouseDown);
    anchors_->addWidget(edtHelpText, QRect(32, 92, 397, 342), allEdges);

    popupHELP = new QComboBox(area);
    popupHELP->setObjectName(QStringLiteral("popupHELP"));
    // Connected before sPopulateMenu fills the list, so adding the first item can already call
    // popupHELP_Change.
    connect(popupHELP, &QComboBox::currentIndexChanged, this, &wHelp::popupHELP_Change);
    anchors_->addWidget(popupHELP, popupRect, popupLocks);

    tbHelp1 = new tbHelp(this);
    tbHelp1->setObjectName(QStringLiteral("tbHelp1"));
    connect(tbHelp1, &QToolBar::actionTriggered, this, &wHelp::tbHelp1_Action);
    addToolBar(tbHelp1);

    // Tab runs from the text area to the popup and then to the toolbar.
    setTabOrder(edtHelpText, popupHELP);
    setTabOrder(popupHELP, tbHelp1);
}

void wHelp::Event_Open()
{
    sSetupWindow();
}

void wHelp::sSetupWindow()
{
    // The place and transparency are restored before the topic list and the starting text are set.
    sGetWindowPosition();
    sPopulateMenu();
    edtHelpText->setPlainText(QStringLiteral("Please select a Help Topic from the Menu above ..."));
    if (mCodeBaseGlv::fPlatformIs(QStringLiteral("L"))) {
        slideTransparency->setVisible(false);
        // The popup keeps its width and grows 5 units up and 5 down: top 48 and height 20 become
        // top 43 and height 30.
        anchors_->setDesignRect(popupHELP, popupRect.adjusted(0, -5, 0, 5), popupLocks);
    }
}

void wHelp::sGetWindowPosition()
{
    MakeTransparentMBS(this);
    // Height, width, left, top and transparency go in that order, and any of them may come back
    // corrected. Only a changed transparency is written back.
    const HelpWindowGeometry restored = fRestoredHelpGeometry(
        {mScreenSettings::GEThWinHeight(), mScreenSettings::GEThWinWidth(),
         mScreenSettings::GEThWinLeft(), mScreenSettings::GEThWinTop(),
         mScreenSettings::GEThWinTransp()});
    WindowContent::setGeometry(this,
                               QRect(restored.left, restored.top, restored.width, restored.height));
    if (restored.transparency != mScreenSettings::GEThWinTransp())
        mScreenSettings::SEThWinTransp(restored.transparency);
    // The stored value is divided by 100 to give the opacity; 75 gives 0.75.
    TransparencyMBS(this, float(mScreenSettings::GEThWinTransp()) / 100.0f);
    // Setting the slider to a new value fires slideTransparency_ValueChanged, which applies the
    // same opacity again.
    slideTransparency->setValue(mScreenSettings::GEThWinTransp());
}

void wHelp::slideTransparency_ValueChanged()
{
    TransparencyMBS(this, float(slideTransparency->value()) / 100.0f);
}

QMenu *wHelp::EditMenu() const
{
    return mMenu::instance()->menu(QStringLiteral("EditMenu"));
}

void wHelp::edtHelpText_MouseDown(const QPoint &position)
{
    // Not modal: the chosen item acts as it does from the menu bar.
    if (QMenu *menu = EditMenu())
        menu->popup(edtHelpText->viewport()->mapToGlobal(position));
}

void wHelp::tbHelp1_Action(QAction *item)
{
    // A null action is ignored; otherwise the item's object name picks the route to run.
    if (item)
        commands_.runToolItem(item->objectName());
}

QStringList wHelp::routeMismatches() const
{
    // Makes the same comparison as the constructor's verify, but returns the differences instead.
    return commands_.mismatches({}, tbHelp1->buttons());
}

void wHelp::sSpeak()
{
    // The whole shown help text goes to sSpeakUnlessRefused, which decides whether to speak.
    mCodebaseStd::sSpeakUnlessRefused(edtHelpText->toPlainText());
}

void wHelp::sPrint()
{
    // The text is printed in the editor's own font.
    TextPrinting::sPrintText(edtHelpText->toPlainText(), edtHelpText->font());
}

QMenu *wHelp::createPopupMenu()
{
    // Returning null stops QMainWindow from offering its toolbar context menu.
    return nullptr;
}

void wHelp::closeEvent(QCloseEvent *event)
{
    // Set first so that instance() builds a new window from here on. The event is always accepted,
    // so this window cannot refuse to close.
    closed_ = true;
    event->accept();
    sCloseWindow();
}

void wHelp::sCloseWindow()
{
    // The content area's place is saved, the same kind of place sGetWindowPosition restores
    // through WindowContent, and it is read before the transition runs.
    const QRect place = WindowContent::geometry(this);
    mScreenSettings::sSavePrefs(QStringLiteral("wHelp"), place.height(), place.width(), place.x(),
                                place.y(), slideTransparency->value());
    mCodebaseStd::sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), 1, 0, this);
}

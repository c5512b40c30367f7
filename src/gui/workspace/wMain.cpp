/*
 * Builds and runs the program's main window, of which instance() keeps at most one open. The
 * constructor places controls at design rectangles given in window coordinates, fills the shared
 * menu bar and adds the menu handlers. instance() then sends a registered event that runs
 * Event_Open through event(), which restores position and transparency, speaks a welcome and may
 * check for updates. It shows the window unless the window was hidden in the meantime. Closing
 * waits while an action that lets events in is running; otherwise it saves geometry and
 * transparency and ends the program.
 */
#include "workspace/wMain.h"

#include "shell/KyvDecrypt.h"
#include "shell/Speech.h"
#include "shell/TextRule.h"
#include "shell/Transitions.h"
#include "shell/UpdateCheck.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/mScreenSettings.h"
#include "shell/platform/AnchorLayout.h"
#include "shell/platform/FocusRing.h"
#include "shell/platform/LimitText.h"
#include "shell/platform/ProgressWheel.h"
#include "shell/platform/ResizableColumns.h"
#include "shell/platform/SystemFonts.h"
#include "shell/platform/TransparencySlider.h"
#include "shell/platform/WindowContent.h"
#include "shell/platform/WindowOpacity.h"
#include "shell/wAutoUpdate.h"
#include "workspace/MainWindowGeometry.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/tbMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The QPointer empties itself when the window is deleted, which closing causes through
// WA_DeleteOnClose; closeEvent also clears it earlier so that instance() builds a fresh window.
QPointer<wMain> openWindow;

// Sent to a new main window once it is built; it reaches the window through the
// application's catch-all for exceptions like any other event.
QEvent::Type openEventType()
{
    // Registered only on the first call, so every later call returns the same type, and event()
    // can recognise what instance() sends.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

const QString kyvCipherSite = QStringLiteral("https://www.kyvan.example.com/kyvcipher");

using Locks = AnchorLayout::Locks;
// Shorthand for the AnchorLayout edge locks, combined with | in the put() calls below.
constexpr Locks L = AnchorLayout::Left;
constexpr Locks T = AnchorLayout::Top;
constexpr Locks R = AnchorLayout::Right;
constexpr Locks B = AnchorLayout::Bottom;

// Text is the typed text's colour and Base the field's background; the palette's other roles keep
// the widget's own colours.
void setTextColours(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    widget->setPalette(palette);
}

// Returns a pane without a parent; the caller hands it to ControlPlacer::put with its rectangle.
QPlainTextEdit *makePane(const QString &name, const QColor &textColour, const QFont &font)
{
    auto *pane = new QPlainTextEdit;
    pane->setObjectName(name);
    pane->setFont(font);
    setTextColours(pane, textColour, Qt::white);
    // Cipher text is one long word: it breaks anywhere rather than running off the pane.
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines wrap at the pane's width, so no horizontal scrolling is ever needed.
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves along the window's tab order instead of typing a tab character into the pane.
    pane->setTabChangesFocus(true);
    return pane;
}

QLabel *makeLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(SystemFonts::smallSystem());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The note's font is the small system font in bold italic; fitLabelFonts starts from it whenever
// it shrinks the note.
QFont noteFont()
{
    QFont font = SystemFonts::smallSystem();
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The labels along the bottom and the note keep their texts whole at their design
// widths (the narrowest the window gets), also with a large desktop font.
void fitLabelFonts(wMain &window)
{
    const QFont small = SystemFonts::smallSystem();
    // designWidth is the rectangle width that ControlPlacer::put stored on each control.
    for (QLabel *label : {window.stt1, window.stt2})
        label->setFont(
            SystemFonts::fitted(small, label->text(), label->property("designWidth").toInt()));
    window.StaticText1->setFont(
        SystemFonts::fitted(noteFont(), window.StaticText1->text(),
                            window.StaticText1->property("designWidth").toInt()));
    // The box's room for its caption is what its indicator and spacing leave.
    QCheckBox *box = window.chkShowSecret;
    // Reset to the unfitted font first, so the size hint measures the caption at full size and not
    // at a size an earlier fit left behind; fitLabelFonts runs again after the captions change.
    box->setFont(small);
    // Say the hint is 50 pixels and the caption 28: that leaves 22 for indicator and spacing, so a
    // 53-pixel design width leaves 31 for the caption. With an empty caption the whole hint counts
    // as surroundings.
    const int aroundCaption = box->sizeHint().width()
                              - QFontMetrics(small).horizontalAdvance(box->text());
    box->setFont(SystemFonts::fitted(small, box->text(),
                                     box->property("designWidth").toInt() - aroundCaption));
}

QGroupBox *makeGroup(const QString &name, const QString &caption)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(name);
    group->setFont(SystemFonts::smallSystem());
    return group;
}

// Controls lie at rectangles given in window coordinates, also those inside a
// group box; each container keeps its children at their places as it is resized.
class ControlPlacer
{
public:
    // The content widget's rectangles are already in its own coordinates, so its origin is (0,0)
    // and its layout covers the whole design size.
    explicit ControlPlacer(QWidget *content)
    {
        layouts_.insert(content,
                        {new AnchorLayout(MainWindowGeometry::designSize, content), QPoint()});
    }

    void put(QWidget *control, QWidget *container, const QRect &rect, Locks locks)
    {
        // Kept for fitLabelFonts, which fits captions to this width.
        control->setProperty("designWidth", rect.width());
        // value() yields an empty Container with a null layout for an unknown widget, so a
        // container must be the content or a group box that was put earlier.
        const Container &target = layouts_.value(container);
        // Window coordinates become the container's: edtCipherText at (33,42), inside grpCipher at
        // (20,14), lands at (13,28).
        target.layout->addWidget(control, rect.translated(-target.origin), locks);
        if (auto *group = qobject_cast<QGroupBox *>(control)) {
            // A group box becomes a container in turn: its design size is its rectangle and its
            // origin that rectangle's corner, so the controls put into it can also be given in
            // window coordinates.
            layouts_.insert(group, {new AnchorLayout(rect.size(), group), rect.topLeft()});
        }
    }

private:
    struct Container
    {
        AnchorLayout *layout = nullptr;
        QPoint origin;
    };
    QHash<QWidget *, Container> layouts_;
};

} // namespace

// Building and opening are separate steps: the constructor only builds, and the opening event runs
// Event_Open from inside the event system.
wMain *wMain::instance()
{
    if (!openWindow) {
        auto *window = new wMain;
        openWindow = window;
        // Set before the opening event, so that a setVisible(false) during the opening can cancel
        // the show that follows.
        window->showAfterOpening_ = true;
        QEvent opening(openEventType());
        // sendEvent delivers at once; by the next line Event_Open has run, and events may have
        // been let in while it did.
        QCoreApplication::sendEvent(window, &opening);
        if (window->showAfterOpening_) {
            window->show();
            // A download that the start-up check began while the window opened stays
            // in front, where its progress can be seen.
            if (wAutoUpdate *download = wAutoUpdate::openWindow()) {
                download->raise();
                download->activateWindow();
            }
        }
    }
    return openWindow;
}

wMain::wMain()
    : commands_(commandRoutes())
{
    // Closing deletes the window, and the QPointer then empties.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("wMain"));
    Layout();
    CreateControls();
    AddMenuHandlers();
}

wMain::~wMain()
{
    // Removed here as well as in closeEvent, so the handlers go with the window however it ends.
    removeMenuHandlers();
}

void wMain::Layout()
{
    // mMenu's shared menus go into this window's own bar.
    mMenu::instance()->fillMenuBar(menuBar());
    setWindowTitle(QStringLiteral("KyvDecrypt"));
    setUnifiedTitleAndToolBarOnMac(true);
}

void wMain::CreateControls()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    // The content's minimum and maximum sizes bound how far the window can be resized.
    content->setMinimumSize(MainWindowGeometry::minimumSize);
    content->setMaximumSize(MainWindowGeometry::maximumSize);
    setCentralWidget(content);
    ControlPlacer placer(content);
    const QFont small = SystemFonts::smallSystem();
    const QFont normal = SystemFonts::system();

    tbMain1 = new tbMain(this);
    tbMain1->setObjectName(QStringLiteral("tbMain1"));
    addToolBar(Qt::TopToolBarArea, tbMain1);
    connect(tbMain1, &tbMain::Action, this, &wMain::tbMain1_Action);

    slideTransparency = makeTransparencySlider();
    // Locked right and bottom, the slider stays in the lower right corner as the window grows.
    placer.put(slideTransparency, content, QRect(720, 471, 100, 16), R | B);
    connect(slideTransparency, &QSlider::valueChanged, this,
            &wMain::slideTransparency_ValueChanged);

    grpCipher = makeGroup(QStringLiteral("grpCipher"), QStringLiteral("Cipher Text"));
    // Locked left, top and bottom, the cipher group grows only in height, while the clear text
    // group beside it takes the extra width as well.
    placer.put(grpCipher, content, QRect(20, 14, 287, 445), L | T | B);

    edtCipherText = makePane(QStringLiteral("edtCipherText"), QColor(0xFF, 0x00, 0x00), small);
    // Seeking a word boundary in a line that has none costs time growing with the square of
    // its length; cipher text has none worth keeping, so its pane breaks anywhere.
    edtCipherText->setWordWrapMode(QTextOption::WrapAnywhere);
    placer.put(edtCipherText, grpCipher, QRect(33, 42, 261, 402), L | T | R | B);

    grpClear = makeGroup(QStringLiteral("grpClear"), QStringLiteral("Clear Text"));
    placer.put(grpClear, content, QRect(319, 14, 501, 184), L | T | R | B);

    edtClearText = makePane(QStringLiteral("edtClearText"), QColor(0x00, 0x00, 0x00), normal);
    placer.put(edtClearText, grpClear, QRect(331, 42, 477, 141), L | T | R | B);
    connect(edtClearText, &QPlainTextEdit::textChanged, this, &wMain::edtClearText_TextChange);

    edtSecret = new QLineEdit;
    edtSecret->setObjectName(QStringLiteral("edtSecret"));
    edtSecret->setEchoMode(QLineEdit::Password);
    // At most 16 characters, as in the secret prompt.
    setLimitText(edtSecret, 16);
    edtSecret->setFont(normal);
    setTextColours(edtSecret, Qt::black, Qt::white);
    edtSecret->setAccessibleName(QStringLiteral("Shared Secret"));
    placer.put(edtSecret, content, QRect(103, 465, 133, 22), L | B);

    stt1 = makeLabel(QStringLiteral("stt1"), QStringLiteral("Shared Secret"));
    stt1->setBuddy(edtSecret);
    placer.put(stt1, content, QRect(20, 466, 77, 20), L | B);

    edtCharCount = new QLineEdit;
    edtCharCount->setObjectName(QStringLiteral("edtCharCount"));
    // Disabled, it only shows the count that sCharCount writes; while disabled it takes no focus,
    // so tabbing passes it by.
    edtCharCount->setEnabled(false);
    setLimitText(edtCharCount, 16);
    edtCharCount->setFont(normal);
    edtCharCount->setAccessibleName(QStringLiteral("Characters"));
    placer.put(edtCharCount, content, QRect(400, 465, 89, 22), L | B);

    stt2 = makeLabel(QStringLiteral("stt2"), QStringLiteral("Characters"));
    placer.put(stt2, content, QRect(331, 465, 63, 20), L | B);

    chkShowSecret = new QCheckBox(QStringLiteral("Show"));
    chkShowSecret->setObjectName(QStringLiteral("chkShowSecret"));
    chkShowSecret->setFont(small);
    // Click focus only, so Tab passes over the box.
    chkShowSecret->setFocusPolicy(Qt::ClickFocus);
    chkShowSecret->setAccessibleName(QStringLiteral("Show"));
    placer.put(chkShowSecret, content, QRect(241, 466, 53, 20), L | B);
    connect(chkShowSecret, &QCheckBox::toggled, this, &wMain::chkShowSecret_Action);

    grpFeedback = makeGroup(QStringLiteral("grpFeedback"), QString());
    // No top lock: the feedback group keeps its height and stays at the bottom while the clear
    // text group above it stretches.
    placer.put(grpFeedback, content, QRect(319, 371, 501, 88), L | R | B);

    lstFeedback = new QTableWidget(0, 2);
    lstFeedback->setObjectName(QStringLiteral("lstFeedback"));
    lstFeedback->setFont(small);
    lstFeedback->horizontalHeader()->hide();
    lstFeedback->verticalHeader()->hide();
    lstFeedback->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lstFeedback->horizontalHeader()->setStretchLastSection(true);
    // The first column starts at 210 pixels and the last stretches over whatever width is left.
    lstFeedback->setColumnWidth(0, 210);
    setColumnsResizableInRows(lstFeedback);
    lstFeedback->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of the small font's height plus 4: a 13-pixel font gives 17-pixel rows.
    lstFeedback->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
    lstFeedback->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFeedback->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstFeedback->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFeedback->setWordWrap(false);
    lstFeedback->setShowGrid(true);
    lstFeedback->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstFeedback->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstFeedback->setFocusPolicy(Qt::ClickFocus);
    lstFeedback->setAttribute(Qt::WA_MacShowFocusRect, false);
    lstFeedback->setAccessibleName(QStringLiteral("Feedback"));
    placer.put(lstFeedback, grpFeedback, QRect(331, 382, 477, 67), L | R | B);

    grpDD = makeGroup(QStringLiteral("grpDD"),
                      QStringLiteral("Drag and Drop File Encryption Area"));
    placer.put(grpDD, content, QRect(319, 242, 501, 117), L | R | B);

    lstDrop = new QListWidget;
    lstDrop->setObjectName(QStringLiteral("lstDrop"));
    lstDrop->setFont(small);
    lstDrop->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDrop->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstDrop->setAccessibleName(QStringLiteral("Files to Encrypt"));
    setFocusRing(lstDrop);
    // Drag and drop on the list's viewport goes through eventFilter to lstDrop_DragEvent.
    lstDrop->viewport()->installEventFilter(this);
    placer.put(lstDrop, grpDD, QRect(331, 270, 384, 80), L | R | B);
    connect(lstDrop, &QListWidget::itemDoubleClicked, this, &wMain::lstDrop_DoubleClick);

    BevelButton1 = new QToolButton;
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    // Without the picture the button shows its text only.
    if (const QPixmap *lock = Pictures::lock()) {
        BevelButton1->setIcon(QIcon(*lock));
        BevelButton1->setIconSize(QSize(32, 32));
    }
    BevelButton1->setText(QStringLiteral("Batch"));
    BevelButton1->setToolTip(QStringLiteral("Encrypt All Files"));
    BevelButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    BevelButton1->setFont(small);
    placer.put(BevelButton1, grpDD, QRect(727, 270, 81, 80), R | B);
    connect(BevelButton1, &QToolButton::clicked, this, &wMain::BevelButton1_Action);

    pw1 = new ProgressWheel;
    pw1->setObjectName(QStringLiteral("pw1"));
    // Hidden when the window opens.
    pw1->setVisible(false);
    placer.put(pw1, content, QRect(688, 468, 20, 24), R | B);

    // Fitted by fitLabelFonts to its 477-pixel design width, so the whole line stays readable.
    StaticText1 = new QLabel(QStringLiteral("To Encrypt Files, use KyvCipher.  ") + kyvCipherSite);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(noteFont());
    StaticText1->setAlignment(Qt::AlignCenter);
    QPalette notePalette = StaticText1->palette();
    notePalette.setColor(QPalette::WindowText, QColor(0x81, 0x7B, 0x67));
    StaticText1->setPalette(notePalette);
    placer.put(StaticText1, content, QRect(331, 210, 477, 20), L | R | B);

    // Contextual clicks arrive as context-menu requests on the panes' viewports.
    edtCipherText->viewport()->installEventFilter(this);
    // Consumed in eventFilter, so each pane shows the shared Edit menu and not its own.
    edtClearText->viewport()->installEventFilter(this);

    // Tab order: the cipher pane, the secret, the clear pane, then the drop list; the
    // slider, the Show box and the feedback list take the focus only when clicked.
    setTabOrder(edtCipherText, edtSecret);
    setTabOrder(edtSecret, edtClearText);
    setTabOrder(edtClearText, edtCharCount);
    setTabOrder(edtCharCount, lstDrop);

    // Runs only once every control exists, because it reads stt1, stt2, StaticText1 and
    // chkShowSecret.
    fitLabelFonts(*this);
    lstDrop_Open();
    // The content gets the design size at the current position; Event_Open later replaces this
    // with the saved geometry.
    WindowContent::setGeometry(this, QRect(geometry().topLeft(), MainWindowGeometry::designSize));
}

// Right-clicking the toolbar or menu bar offers no menu for hiding toolbars.
QMenu *wMain::createPopupMenu()
{
    return nullptr;
}

bool wMain::event(QEvent *event)
{
    // Only the opening event that instance() sends is handled here; every other event goes on to
    // QMainWindow.
    if (event->type() == openEventType()) {
        Event_Open();
        return true;
    }
    return QMainWindow::event(event);
}

void wMain::setVisible(bool visible)
{
    // Document mode can hide the window while it is still opening (the update check
    // lets events in while it waits): the end of the opening must not show it again.
    if (!visible)
        showAfterOpening_ = false;
    QMainWindow::setVisible(visible);
}

bool wMain::eventFilter(QObject *watched, QEvent *event)
{
    // The event's position is relative to the viewport it was sent to, which the handlers take as
    // x and y.
    if (event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent *>(event)->pos();
        if (watched == edtCipherText->viewport()) {
            edtCipherText_MouseDown(at.x(), at.y());
            return true;
        }
        if (watched == edtClearText->viewport()) {
            edtClearText_MouseDown(at.x(), at.y());
            return true;
        }
    }
    // Drag events the drop list's handler takes are consumed; the rest go on as normal.
    if (watched == lstDrop->viewport() && lstDrop_DragEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void wMain::closeEvent(QCloseEvent *event)
{
    // workDepth_ counts actions still running; closing while it is above zero is only noted and
    // refused for now.
    if (workDepth_ > 0) {
        // An action is letting events in and still needs the window: it closes once
        // that action has ended (a file action stops at its next chunk).
        closeWaiting_ = true;
        event->ignore();
        return;
    }
    event->accept();
    // A second close event after the first must not save, quit or remove anything again.
    if (closed_)
        return;
    closed_ = true;
    // From here on the accessor makes a new window.
    if (openWindow == this)
        openWindow = nullptr;
    removeMenuHandlers();
    try {
        // Event_Close saves the geometry and ends the program.
        Event_Close();
    } catch (const std::exception &exception) {
        // The window is gone whatever failed on the way: after the report the
        // program ends, as closing this window always does.
        requireApp().Event_UnhandledException(exception);
        QCoreApplication::quit();
    }
}

void wMain::Event_Open()
{
    sSetupWindow();
}

void wMain::Event_Close()
{
    sCloseWindow();
}

void wMain::sSetupWindow()
{
    sGetWindowPosition();
    mCodebaseStd::sSpeakText_IfSet(QStringLiteral("Welcome to Kyvan Decrypt"));
    // The update check runs at start only when the setting compares equal to TRUE.
    if (TextRule::equals(mGeneralSettings::GETpUpdateAtStartup(), QStringLiteral("TRUE")))
        mCodebaseStd::sCheckForUpdates(false, this);
    // On the L platform the slider is hidden and shorter captions are used, and the Show box loses
    // its text; the fonts are then fitted again to the new captions.
    if (mCodeBaseGlv::fPlatformIs(QStringLiteral("L"))) {
        slideTransparency->setVisible(false);
        stt1->setText(QStringLiteral("Key:"));
        stt2->setText(QStringLiteral("Chars:"));
        chkShowSecret->setText(QString());
        fitLabelFonts(*this);
    }
}

void wMain::sGetWindowPosition()
{
    MakeTransparentMBS(this);
    // The saved values go in the order restoredGeometry takes: height, width, left, top.
    WindowContent::setGeometry(
        this, MainWindowGeometry::restoredGeometry(mScreenSettings::GETpWinHeight(),
                                                   mScreenSettings::GETpWinWidth(),
                                                   mScreenSettings::GETpWinLeft(),
                                                   mScreenSettings::GETpWinTop()));
    // A saved transparency that needs resetting becomes opaque, both in the settings and for the
    // lines below.
    if (MainWindowGeometry::transparencyNeedsReset(mScreenSettings::GETpWinTransp()))
        mScreenSettings::SETpWinTransp(MainWindowGeometry::opaque);
    // Settings hold a percentage and the opacity a fraction: 75 becomes 0.75.
    TransparencyMBS(this, float(mScreenSettings::GETpWinTransp()) / 100.0f);
    // Moving the slider emits valueChanged, which applies the same opacity again through
    // slideTransparency_ValueChanged.
    slideTransparency->setValue(mScreenSettings::GETpWinTransp());
}

void wMain::sCloseWindow()
{
    // Measured the way WindowContent::setGeometry restores it, so the next opening reproduces this
    // size and place.
    const QRect geometry = WindowContent::geometry(this);
    mScreenSettings::sSavePrefs(QStringLiteral("wMain"), geometry.height(), geometry.width(),
                                geometry.x(), geometry.y(), slideTransparency->value());
    mCodebaseStd::sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Left"), 1, 0, this);
    // Closing the main window always ends the program.
    QCoreApplication::quit();
}

void wMain::slideTransparency_ValueChanged()
{
    // The slider's percentage becomes the opacity fraction, as in sGetWindowPosition.
    TransparencyMBS(this, float(slideTransparency->value()) / 100.0f);
}

bool wMain::edtCipherText_MouseDown(int x, int y)
{
    // x and y are viewport coordinates; the popup needs screen coordinates.
    popUpEditMenu(edtCipherText, edtCipherText->viewport()->mapToGlobal(QPoint(x, y)));
    return false;
}

bool wMain::edtClearText_MouseDown(int x, int y)
{
    popUpEditMenu(edtClearText, edtClearText->viewport()->mapToGlobal(QPoint(x, y)));
    return false;
}

void wMain::popUpEditMenu(QWidget *pane, const QPoint &globalPosition)
{
    // The Edit menu's commands work on the focused field, so the clicked pane gets it.
    pane->setFocus(Qt::MouseFocusReason);
    // With no menu named EditMenu, nothing pops up.
    if (QMenu *editMenu = mMenu::instance()->menu(QStringLiteral("EditMenu")))
        editMenu->popup(globalPosition);
}

void wMain::edtClearText_TextChange()
{
    sCharCount();
}

void wMain::chkShowSecret_Action()
{
    // Checked shows the secret as typed; unchecked hides it again behind the password echo.
    edtSecret->setEchoMode(chkShowSecret->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

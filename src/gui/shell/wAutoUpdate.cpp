/*
 * Keeps one download window in a guarded pointer: instance() creates and shows it on demand, while
 * openWindow() only looks. The constructor fixes the window at 400 x 160, places the controls by
 * design rectangles and then adjusts them for the platform. The window owns the updater socket as
 * a Qt child. Cancelling, closing or associating another updater stops the one it holds.
 */
#include "shell/wAutoUpdate.h"

#include "shell/mCodeBaseGlv.h"
#include "shell/platform/AnchorLayout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A QPointer clears itself when the window is deleted after closing, so a later instance() makes a
// fresh window.
QPointer<wAutoUpdate> theWindow;

const QSize designSize(400, 160);

} // namespace

wAutoUpdate *wAutoUpdate::instance()
{
    if (!theWindow) {
        theWindow = new wAutoUpdate;
        theWindow->show();
    }
    return theWindow;
}

wAutoUpdate *wAutoUpdate::openWindow()
{
    return theWindow;
}

wAutoUpdate::wAutoUpdate()
    : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("wAutoUpdate"));
    Layout();
    CreateControls();
    // The order matters: Event_Open moves the button through layout_, which CreateControls0
    // creates.
    Event_Open();
}

void wAutoUpdate::Layout()
{
    setWindowTitle(QStringLiteral("Downloading ..."));
    // setWindowFlags hides the widget, and the widget is not yet shown at this point; instance()
    // shows it afterwards.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(designSize);
}

void wAutoUpdate::CreateControls()
{
    CreateControls0();
}

void wAutoUpdate::CreateControls0()
{
    layout_ = new AnchorLayout(designSize, this);

    pbDownload = new QProgressBar(this);
    pbDownload->setObjectName(QStringLiteral("pbDownload"));
    pbDownload->setRange(0, 100);
    pbDownload->setValue(0);
    pbDownload->setTextVisible(false);
    layout_->addWidget(pbDownload, QRect(20, 70, 360, 20), AnchorLayout::None);

    // Plain text: the update's name comes from the server and is shown as written.
    stTitle = new QLabel(this);
    stTitle->setObjectName(QStringLiteral("stTitle"));
    stTitle->setTextFormat(Qt::PlainText);
    QFont bold = stTitle->font();
    bold.setBold(true);
    stTitle->setFont(bold);
    layout_->addWidget(stTitle, QRect(20, 38, 360, 20), AnchorLayout::None);

    stProgress = new QLabel(this);
    stProgress->setObjectName(QStringLiteral("stProgress"));
    stProgress->setTextFormat(Qt::PlainText);
    QFont small = stProgress->font();
    small.setPointSize(10);
    stProgress->setFont(small);
    layout_->addWidget(stProgress, QRect(20, 92, 360, 20), AnchorLayout::None);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->setDefault(false);
    layout_->addWidget(btnCancel, QRect(300, 124, 80, 20), AnchorLayout::None);
    connect(btnCancel, &QPushButton::clicked, this, &wAutoUpdate::btnCancel_Action);
}

void wAutoUpdate::Event_Open()
{
    if (mCodeBaseGlv::fPlatformIs(QStringLiteral("L"))) {
        // On platform "L" the button keeps its place but is 30 high instead of 20.
        layout_->setDesignRect(btnCancel, QRect(300, 124, 80, 30), AnchorLayout::None);
    }
}

void wAutoUpdate::btnCancel_Action()
{
    if (Updater)
        Updater->Close();
    close();
}

void wAutoUpdate::Associate(cAutoUpdate *updater)
{
    // Associating the same updater again changes nothing, so it is not closed.
    if (Updater == updater)
        return;
    if (Updater) {
        Updater->Close();
        // The updater is detached from the window first so the window no longer owns it;
        // deleteLater defers the deletion to the event loop, so a call still on its stack is not
        // cut short.
        Updater->setParent(nullptr);
        Updater->deleteLater();
    }
    Updater = updater;
    if (updater)
        updater->setParent(this);
}

void wAutoUpdate::closeEvent(QCloseEvent *event)
{
    // However the window closes, its download stops with it: nobody would see it
    // finish, and a half-written file must not appear later.
    if (Updater)
        Updater->Close();
    // The pointer is cleared now rather than at deletion, so openWindow() returns nullptr as soon
    // as the window closes.
    if (theWindow == this)
        theWindow = nullptr;
    event->accept();
}

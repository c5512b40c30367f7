#include "workspace/wDecrypt.h"

#include "shell/KyvDecrypt.h"
#include "shell/TextRule.h"
#include "shell/Transitions.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/platform/AnchorLayout.h"
#include "shell/platform/LimitText.h"
#include "shell/platform/SystemFonts.h"
#include "workspace/Pictures.h"
#include "workspace/wMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<wDecrypt> openWindow;

const QSize designSize(444, 184);

} // namespace

wDecrypt *wDecrypt::instance()
{
    if (!openWindow)
        openWindow = new wDecrypt;
    return openWindow;
}

bool wDecrypt::wasCancelled()
{
    return openWindow && openWindow->cancelled_;
}

wDecrypt::wDecrypt()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("wDecrypt"));
    Layout();
    CreateControls();
    Event_Open();
}

void wDecrypt::Layout()
{
    setWindowTitle(QStringLiteral("KyvDecrypt: Decrypt"));
    setFixedSize(designSize);
    setSizeGripEnabled(false);
}

void wDecrypt::CreateControls()
{
    // The window cannot be resized: no control is locked to an edge.
    auto *layout = new AnchorLayout(designSize, this);

    edtSecret = new QLineEdit(this);
    edtSecret->setObjectName(QStringLiteral("edtSecret"));
    edtSecret->setEchoMode(QLineEdit::Password);
    setLimitText(edtSecret, 16);
    edtSecret->setFont(SystemFonts::system());
    edtSecret->setAccessibleName(QStringLiteral("Shared Secret"));
    edtSecret->installEventFilter(this);
    layout->addWidget(edtSecret, QRect(291, 63, 133, 22), AnchorLayout::None);

    stt1 = new QLabel(QStringLiteral("Shared Secret"), this);
    stt1->setObjectName(QStringLiteral("stt1"));
    stt1->setFont(SystemFonts::smallSystem());
    stt1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stt1->setBuddy(edtSecret);
    layout->addWidget(stt1, QRect(208, 64, 77, 20), AnchorLayout::None);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    // A missing picture leaves the well empty.
    if (const QPixmap *picture = Pictures::Kyv())
        ImageWell1->setPixmap(*picture);
    ImageWell1->setAlignment(Qt::AlignCenter);
    layout->addWidget(ImageWell1, QRect(20, 14, 145, 150), AnchorLayout::None);

    pbContinue = new QPushButton(QStringLiteral("Continue"), this);
    pbContinue->setObjectName(QStringLiteral("pbContinue"));
    pbContinue->setDefault(true);
    pbContinue->setEnabled(false);
    layout->addWidget(pbContinue, QRect(344, 144, 80, 20), AnchorLayout::None);
    connect(pbContinue, &QPushButton::clicked, this, &wDecrypt::pbContinue_Action);

    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);
    layout->addWidget(pbCancel, QRect(252, 144, 80, 20), AnchorLayout::None);
    connect(pbCancel, &QPushButton::clicked, this, &wDecrypt::pbCancel_Action);

    setTabOrder(edtSecret, pbContinue);
    setTabOrder(pbContinue, pbCancel);
    edtSecret->setFocus();
}

bool wDecrypt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtSecret && event->type() == QEvent::KeyPress)
        return edtSecret_KeyDown(static_cast<QKeyEvent *>(event)->text());
    return QDialog::eventFilter(watched, event);
}

bool wDecrypt::edtSecret_KeyDown(const QString &)
{
    // The key is not in the field yet: the fourth character enables nothing, the next key does.
    pbContinue->setEnabled(TextRule::len(edtSecret->text()) > 3);
    return false;
}

void wDecrypt::pbContinue_Action()
{
    sContinue();
}

void wDecrypt::pbCancel_Action()
{
    sCancel();
}

void wDecrypt::Event_Open()
{
    sGetWindowPosition();
}

void wDecrypt::sAskForNextDocument()
{
    edtSecret->clear();
    pbContinue->setEnabled(false);
    edtSecret->setFocus();
    KyvDecrypt::showInFront(this);
}

void wDecrypt::reject() {}

void wDecrypt::closeEvent(QCloseEvent *event)
{
    // The window manager's close box or its close request: the user wants out, as with
    // Cancel. The program's own requests (quitting) are refused while the prompt is up.
    if (event->spontaneous() && isVisible()) {
        event->ignore();
        sCancel();
        return;
    }
    QDialog::closeEvent(event);
}

void wDecrypt::sGetWindowPosition()
{
    const int top = int((mCodeBaseGlv::GETpMainScreenHeight() - height()) / 2.0);
    const int left = int((mCodeBaseGlv::GETpMainScreenWidth() - width()) / 2.0);
    setGeometry(QRect(QPoint(left, top), size()));
}

void wDecrypt::sContinue()
{
    wMain::instance()->edtSecret->setText(edtSecret->text());
    wMain::instance()->sDecryptBinaryFile();
}

void wDecrypt::sCancel()
{
    // Pressed while a decryption works, it stops at its next chunk and writes nothing.
    cancelled_ = true;
    sCloseWindow();
    // Quitting asks every window on screen to close, and this one refuses to be closed.
    hide();
    QCoreApplication::quit();
}

void wDecrypt::sCloseWindow()
{
    mCodebaseStd::sFXWindowTransition(QStringLiteral("Flip"), QStringLiteral("Up"), 1, 0, this);
}

#include "workspace/wMain_Work.h"

#include "shell/platform/ProgressWheel.h"
#include "shell/platform/TerminationSignals.h"
#include "shell/platform/Yield.h"
#include "workspace/wDecrypt.h"

#include <QApplication>

wMain::Work::Work(wMain &window, Kind kind)
    : window_(window)
{
    if (kind == FileAction) {
        if (window_.fileActionRunning_) {
            started_ = false;
            QApplication::beep();
            return;
        }
        window_.fileActionRunning_ = true;
        ownsFileAction_ = true;
    }
    ++window_.workDepth_;
}

wMain::Work::~Work()
{
    if (!started_)
        return;
    if (showsWheel_)
        window_.pw1->setVisible(false);
    if (ownsFileAction_)
        window_.fileActionRunning_ = false;
    if (--window_.workDepth_ == 0 && window_.closeWaiting_) {
        window_.closeWaiting_ = false;
        wMain *window = &window_;
        QMetaObject::invokeMethod(
            window, [window] { window->close(); }, Qt::QueuedConnection);
    }
}

void wMain::Work::showWheel()
{
    showsWheel_ = true;
    window_.pw1->setVisible(true);
}

void wMain::Work::hideWheel()
{
    showsWheel_ = false;
    window_.pw1->setVisible(false);
}

EncryptedFileCodec::Progress wMain::Work::progress() const
{
    return [turn = whileFlushing()](qint64, qint64) { return turn(); };
}

EncryptedFileCodec::FlushTurn wMain::Work::whileFlushing() const
{
    return [this] {
        Yield::doEvents();
        return !stopping();
    };
}

bool wMain::Work::stopping() const
{
    return window_.closeWaiting_ || TerminationSignals::received() || wDecrypt::wasCancelled();
}

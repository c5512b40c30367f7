/*
 * Attaches a focus helper to a control. The helper is a child of the control, so it is deleted
 * along with it. It watches the control's focus events, makes a QFocusFrame in the parent on the
 * first focus, and attaches or detaches that frame as focus comes and goes.
 */
#include "shell/platform/FocusRing.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace {

class FocusRing final : public QObject
{
public:
    explicit FocusRing(QWidget *control)
        : QObject(control)
        , control_(control)
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != control_)
            return false;
        // Returns false in every case, so the control still handles its own focus events.
        if (event->type() == QEvent::FocusIn)
            show();
        else if (event->type() == QEvent::FocusOut && ring_)
            ring_->setWidget(nullptr); // hides it
        return false;
    }

private:
    void show()
    {
        // The frame is made lazily; the QPointer turns null if the parent deletes it, and the next
        // focus makes a new one.
        if (!ring_)
            ring_ = new QFocusFrame(control_->parentWidget());
        // The style fills the ring with the text colour; the highlight reads as focus.
        ring_->setWidget(control_);
        QPalette palette = control_->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        ring_->setPalette(palette);
    }

    QWidget *control_;
    QPointer<QFocusFrame> ring_;
};

} // namespace

void setFocusRing(QWidget *control)
{
    new FocusRing(control);
}

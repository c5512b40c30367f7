/*
 * Draws a busy wheel of twelve spokes that turns by one spoke every 80 ms while shown. showEvent
 * starts the timer and hideEvent stops it, so a hidden wheel does no work; each tick advances
 * step_ and repaints, and paintEvent shades every spoke by how far it lies behind step_.
 */
#include "shell/platform/ProgressWheel.h"

#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace {
constexpr int spokes = 12;
constexpr int stepMilliseconds = 80;
} // namespace

ProgressWheel::ProgressWheel(QWidget *parent)
    : QWidget(parent)
{
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QSize ProgressWheel::sizeHint() const
{
    return QSize(20, 20);
}

void ProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0 - 1.0;
    const qreal inner = outer * 0.5;
    QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < spokes; ++i) {
        // The newest spoke is darkest; the others fade behind it.
        const int age = (step_ - i + spokes) % spokes;
        // With step_ 3, spoke 3 has age 0 and full alpha; spoke 4 has age 11 and alpha 0.2, the
        // faintest.
        colour.setAlphaF(1.0 - 0.8 * age / (spokes - 1));
        painter.setPen(QPen(colour, qMax(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2.0 * M_PI * i / spokes;
        painter.drawLine(QPointF(inner * std::sin(angle), -inner * std::cos(angle)),
                         QPointF(outer * std::sin(angle), -outer * std::cos(angle)));
    }
}

void ProgressWheel::showEvent(QShowEvent *event)
{
    timer_.start(stepMilliseconds, this);
    QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent *event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void ProgressWheel::timerEvent(QTimerEvent *event)
{
    // Only the wheel's own timer advances it.
    if (event->timerId() != timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    step_ = (step_ + 1) % spokes;
    update();
}

#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kyvtest {

// Looks at the modal dialog of type T once Qt shows it, then rejects it unless the look
// closed it. When none shows up within the bound (a hang), whatever is modal is closed
// unseen.
template <typename T>
void whenShown(const std::function<void(T *)> &look)
{
    auto *poll = new QTimer(qApp);
    const QDeadlineTimer deadline(30000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, look] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible();
        if (!shown && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (shown) {
            look(dialog);
            if (dialog->isVisible())
                dialog->reject();
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    poll->start(10);
}

} // namespace kyvtest

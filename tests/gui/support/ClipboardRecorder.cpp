#include "ClipboardRecorder.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kyvtest {

ClipboardRecorder::ClipboardRecorder()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // This program's own write is announced at once, while it holds the clipboard;
    // another program's arrives as an event after this program has let go of it.
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && clipboard->ownsClipboard())
            ++writes;
    });
}

QString ClipboardRecorder::run(const std::function<void()> &command)
{
    writes = 0;
    command();
    return QGuiApplication::clipboard()->text();
}

} // namespace kyvtest

#include "ClipboardRecorder.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kyvtest {

ClipboardRecorder::ClipboardRecorder()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && clipboard->ownsClipboard())
            texts.append(clipboard->text());
    });
}

} // namespace kyvtest

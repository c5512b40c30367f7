#include "ClipboardRecorder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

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

QString ClipboardRecorder::run(const std::function<void()> &command, const QString &expected)
{
    // A write of this program is ignored by the display when another program took
    // the clipboard later than the last event this program has seen: the events
    // handled between the attempts bring that time up to date.
    QString text;
    // The caller compares the text: a timeout needs no report of its own here.
    static_cast<void>(QTest::qWaitFor([&] {
        writes = 0;
        command();
        text = QGuiApplication::clipboard()->text();
        return text == expected;
    }));
    return text;
}

} // namespace kyvtest

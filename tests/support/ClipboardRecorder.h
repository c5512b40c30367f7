#pragma once

#include <QObject>
#include <QStringList>

namespace kyvtest {

// Keeps every text this program puts on the clipboard while it lives. Other test
// programs on the same display may write the clipboard at any moment: their
// texts are not kept, so a test never reads another program's text as its own.
class ClipboardRecorder : public QObject
{
    Q_OBJECT

public:
    ClipboardRecorder();

    QStringList texts;
};

} // namespace kyvtest

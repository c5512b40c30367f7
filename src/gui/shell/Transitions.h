#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace mCodebaseStd {

// A window-server effect on the window over the given seconds, holding the
// user-interface thread meanwhile. reportFailure 1 warns when it is refused.
void sFXWindowTransition(const QString &effect, const QString &direction, qint32 seconds,
                         qint32 reportFailure, QWidget *window);

} // namespace mCodebaseStd

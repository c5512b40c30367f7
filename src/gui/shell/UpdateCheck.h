#pragma once

class QWidget;

namespace mCodebaseStd {

// Asks the update server for a newer version; boxes are shown within the window.
// showIfNone false: only an offered newer version is shown.
void sCheckForUpdates(bool showIfNone, QWidget *window);

} // namespace mCodebaseStd

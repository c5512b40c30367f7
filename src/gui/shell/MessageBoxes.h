#pragma once

#include "shell/platform/Dialogs.h"

#include <QString>

namespace mCodebaseStd {

// Every box of the program is shown through here, so that the boxes log holds each one the
// user saw. True when the action button was pressed.
bool fShowMessageBox(const DialogBackend::Message &box);

// The program's two message boxes, with the dock badge up while a box is shown.
void sDisplayInformationMessage(const QString &text);
void sDisplayWarningMessage(const QString &text);

void sDrawNoteIconDock();
void sDrawCautionIconDock();
void sResetDockIcon();

} // namespace mCodebaseStd

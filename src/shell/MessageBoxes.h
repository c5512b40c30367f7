#pragma once

#include <QString>

// The program's two message boxes, with the dock badge up while a box is shown.
namespace mCodebaseStd {

void sDisplayInformationMessage(const QString &text);
void sDisplayWarningMessage(const QString &text);

void sDrawNoteIconDock();
void sDrawCautionIconDock();
void sResetDockIcon();

} // namespace mCodebaseStd

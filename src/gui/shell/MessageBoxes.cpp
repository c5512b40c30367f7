/*
 * Shows every message box through fShowMessageBox, which writes the headline and text to the boxes
 * log before handing the box to Dialogs. The two display routines put each box between drawing a
 * dock badge and resetting the icon; the three badge routines act only when the platform global is
 * "M".
 */
#include "shell/MessageBoxes.h"

#include "shell/Logging.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/DockTile.h"

namespace mCodebaseStd {
namespace {

bool badgesDrawn()
{
    return mCodeBaseGlv::fPlatformIs(QStringLiteral("M"));
}

void show(DialogBackend::Icon icon, const QString &headline, const QString &text)
{
    DialogBackend::Message box;
    box.icon = icon;
    box.headline = headline;
    box.explanation = text;
    // The button result is dropped, because these boxes only inform.
    fShowMessageBox(box);
}

} // namespace

bool fShowMessageBox(const DialogBackend::Message &box)
{
    qCInfo(lcKyvDecryptBoxes).noquote() << box.headline << box.explanation;
    return Dialogs::showMessage(box);
}

void sDisplayInformationMessage(const QString &text)
{
    sDrawNoteIconDock();
    show(DialogBackend::Icon::Note, QStringLiteral("INFORMATION:"), text);
    // Runs after the box returns, so the badge stays up for as long as the box does.
    sResetDockIcon();
}

void sDisplayWarningMessage(const QString &text)
{
    sDrawCautionIconDock();
    show(DialogBackend::Icon::Caution, QStringLiteral("WARNING:"), text);
    sResetDockIcon();
}

void sDrawNoteIconDock()
{
    if (badgesDrawn())
        DockTile::drawBadge(DockTile::Badge::Note);
}

void sDrawCautionIconDock()
{
    if (badgesDrawn())
        DockTile::drawBadge(DockTile::Badge::Caution);
}

void sResetDockIcon()
{
    if (badgesDrawn())
        DockTile::resetIcon();
}

} // namespace mCodebaseStd

#pragma once

#include <QFont>
#include <QString>

// The two fonts the windows are laid out with: the platform's ordinary user-interface
// font and its smaller companion for labels, group captions and lists. Both are
// fully set, so a child does not take over its parent's font.
namespace SystemFonts {

QFont system();
QFont smallSystem();

// The font, made smaller when needed so that the text fits the width: windows laid
// out at fixed places keep their labels whole with the larger desktop fonts.
QFont fitted(const QFont &font, const QString &text, int width);

} // namespace SystemFonts

#include "shell/platform/SystemFonts.h"

#include <QApplication>
#include <QFontMetrics>

#include <cmath>

namespace SystemFonts {
namespace {

// The small font is to the ordinary one as 11 is to 13, but never below 8 points,
// where common desktop fonts stop being easy to read.
constexpr qreal smallRatio = 11.0 / 13.0;
constexpr qreal smallestPoints = 8.0;
// Fitting stops here: smaller text is no longer worth having whole.
constexpr qreal smallestFittedPoints = 6.0;
constexpr qreal fittingStep = 0.5;

QFont fullySet(QFont font)
{
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

QFont system()
{
    return fullySet(QApplication::font());
}

QFont smallSystem()
{
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(qMax(smallestPoints, std::round(font.pointSizeF() * smallRatio)));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(11, int(std::lround(font.pixelSize() * smallRatio))));
    return fullySet(font);
}

QFont fitted(const QFont &font, const QString &text, int width)
{
    QFont result = font;
    if (result.pointSizeF() <= 0)
        return result;
    while (QFontMetrics(result).horizontalAdvance(text) > width
           && result.pointSizeF() - fittingStep >= smallestFittedPoints)
        result.setPointSizeF(result.pointSizeF() - fittingStep);
    return result;
}

} // namespace SystemFonts

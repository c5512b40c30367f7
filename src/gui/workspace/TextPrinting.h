#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QPrinter;

// The program's one print routine: a text field's text on fixed pages of
// 540 x 648 points, one block of 492 x 600 at 36, 36 on each page.
namespace TextPrinting {

constexpr int pageWidth = 540;
constexpr int pageHeight = 648;
constexpr int blockLeft = 36;
constexpr int blockTop = 36;
constexpr int blockWidth = pageWidth - 48;
constexpr int blockHeight = pageHeight - 48;

// Shows "There is Nothing to Print ..." for an empty text; otherwise asks for a
// printer and prints the whole text in the font, block by block. Cancelling
// the printer dialog prints nothing.
void sPrintText(const QString &text, const QFont &font);

// The text's lines as laid out for the printer, grouped into the blocks they
// are printed in: whole lines only, no block empty.
QList<QStringList> fLayOutBlocks(const QString &text, const QFont &font, QPrinter &printer);

} // namespace TextPrinting

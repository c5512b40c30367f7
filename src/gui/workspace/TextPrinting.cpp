#include "workspace/TextPrinting.h"

#include "shell/Exceptions.h"
#include "shell/MessageBoxes.h"
#include "shell/TextRule.h"
#include "shell/platform/Dialogs.h"
#include "shell/platform/Yield.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace TextPrinting {
namespace {

// Lines from top to bottom, in document units of the printer.
struct Block
{
    qreal top = 0;
    qreal bottom = 0;
    QStringList lines;
};

// The text laid out once at the block width in the printer's own units, so what
// is measured is what is drawn; then cut into blocks between lines.
class PrintLayout
{
public:
    PrintLayout(const QString &text, const QFont &font, QPrinter &printer)
        : scale_(printer.resolution() / 72.0)
    {
        document_.documentLayout()->setPaintDevice(&printer);
        document_.setDocumentMargin(0);
        document_.setDefaultFont(pointSized(font));
        QTextOption option = document_.defaultTextOption();
        // A word wider than the block is broken rather than cut off at its edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document_.setDefaultTextOption(option);
        document_.setPlainText(text);
        document_.setTextWidth(blockWidth * scale_);
        cutIntoBlocks();
    }

    const QList<Block> &blocks() const { return blocks_; }

    void print(QPrinter &printer)
    {
        QPainter painter;
        if (!painter.begin(&printer))
            throw IOException("the printer could not be started");
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        for (qsizetype i = 0; i < blocks_.size(); ++i) {
            const Block &block = blocks_.at(i);
            // Only this block's lines: the clip ends where its last line ends.
            const QRectF area(-blockLeft * scale_, block.top, pageWidth * scale_,
                              block.bottom - block.top);
            painter.save();
            painter.translate(blockLeft * scale_, blockTop * scale_ - block.top);
            painter.setClipRect(area);
            context.clip = area;
            document_.documentLayout()->draw(&painter, context);
            painter.restore();
            if (i + 1 < blocks_.size())
                printer.newPage();
            Yield::backgroundTurn();
        }
        painter.end();
    }

private:
    // A font given in pixels would come out at the printer's resolution, far too small.
    static QFont pointSized(const QFont &font)
    {
        QFont sized = font;
        if (sized.pointSizeF() <= 0 && sized.pixelSize() > 0)
            sized.setPointSizeF(sized.pixelSize() * 72.0 / 96.0);
        return sized;
    }

    void cutIntoBlocks()
    {
        const qreal limit = blockHeight * scale_;
        QAbstractTextDocumentLayout *layout = document_.documentLayout();
        for (QTextBlock paragraph = document_.begin(); paragraph.isValid();
             paragraph = paragraph.next()) {
            const qreal paragraphTop = layout->blockBoundingRect(paragraph).top();
            const QTextLayout *lines = paragraph.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const qreal top = paragraphTop + line.y();
                const qreal bottom = top + line.height();
                // A line taller than a whole block still gets a block of its own.
                if (blocks_.isEmpty() || bottom - blocks_.last().top > limit)
                    blocks_.append(Block{top, top, {}});
                blocks_.last().bottom = bottom;
                blocks_.last().lines.append(
                    paragraph.text().mid(line.textStart(), line.textLength()));
            }
        }
    }

    qreal scale_;
    QTextDocument document_;
    QList<Block> blocks_;
};

} // namespace

void sPrintText(const QString &text, const QFont &font)
{
    if (TextRule::len(text) == 0) {
        mCodebaseStd::sDisplayInformationMessage(QStringLiteral("There is Nothing to Print ..."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs::setUpPrinter(printer))
        return;
    // The blocks are placed from the paper's corner, whatever margins the printer has.
    printer.setFullPage(true);
    PrintLayout layout(text, font, printer);
    layout.print(printer);
}

QList<QStringList> fLayOutBlocks(const QString &text, const QFont &font, QPrinter &printer)
{
    printer.setFullPage(true);
    const PrintLayout layout(text, font, printer);
    QList<QStringList> result;
    for (const Block &block : layout.blocks())
        result.append(block.lines);
    return result;
}

} // namespace TextPrinting

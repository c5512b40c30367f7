#include "shell/platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {

QPointer<QWidget> lastDialogWindow;

// The window a dialog or box belongs over. Right after a file dialog has closed, the
// window manager may not have handed the activation back yet: a box that follows it
// still belongs over the window the dialog came from.
QWidget *dialogWindow()
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        lastDialogWindow = active;
    else if (!lastDialogWindow || !lastDialogWindow->isVisible())
        return nullptr;
    return lastDialogWindow;
}

// Three dots on a line of their own read like a stray mark: they keep to their word, in
// the program's own texts.
QString withEllipsisKeptToItsWord(QString text)
{
    return text.replace(QStringLiteral(" ..."), QStringLiteral("\u00A0..."));
}

// The explanation gets room for its longest line, so that a one-line text stands on one
// line, as long as the box stays within half the screen.
void fitExplanation(QMessageBox &box, QGridLayout &grid)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    if (!label)
        return;
    const QFontMetrics metrics = label->fontMetrics();
    int longest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    const auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    const QMargins margins = grid.contentsMargins();
    // Beside the text: the margins, the icon, Qt's indent of 7 pixels and two spacings.
    const int besideText = margins.left() + margins.right() + (icon ? icon->sizeHint().width() : 0)
                           + 7 + 2 * qMax(0, grid.horizontalSpacing());
    const int most = box.screen()->availableGeometry().width() / 2 - besideText;
    label->setMinimumWidth(qMin(longest + 2, most));
}

class QtDialogs final : public DialogBackend
{
public:
    bool showMessage(const Message &message) override
    {
        static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                  QMessageBox::Critical};
        QMessageBox box(icons[int(message.icon)], QString(), message.headline,
                        QMessageBox::NoButton, message.within ? message.within : dialogWindow());
        // Texts may come from outside (an update page): never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(message.explanationAsWritten
                                   ? message.explanation
                                   : withEllipsisKeptToItsWord(message.explanation));
        for (QLabel *label : box.findChildren<QLabel *>())
            label->setTextFormat(Qt::PlainText);
        if (message.within)
            box.setWindowModality(Qt::WindowModal);
        QPushButton *action = message.actionCaption.isEmpty()
                                  ? box.addButton(QMessageBox::Ok)
                                  : box.addButton(message.actionCaption, QMessageBox::AcceptRole);
        if (!message.cancelCaption.isEmpty())
            box.addButton(message.cancelCaption, QMessageBox::RejectRole);
        box.setDefaultButton(action);
        // Qt makes a box as narrow as its wrapped explanation allows: a sentence
        // turns into a column of short lines and the window manager cuts the title.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
            const int leastWidth = qMin(box.fontMetrics().averageCharWidth() * 60,
                                        box.screen()->availableGeometry().width() / 2);
            grid->addItem(new QSpacerItem(leastWidth, 0, QSizePolicy::Minimum,
                                          QSizePolicy::Minimum),
                          0, 0, 1, grid->columnCount());
            fitExplanation(box, *grid);
        }
        box.exec();
        return box.clickedButton() == action;
    }

    QString openFileName(const OpenRequest &request) override
    {
        QFileDialog dialog(dialogWindow(), request.caption, request.folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Qt's own dialog has room for the prompt as its name field's label; a
        // system dialog has none and shows its own.
        if (!request.prompt.isEmpty())
            dialog.setLabelText(QFileDialog::FileName, request.prompt);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }

    QString saveFileName(const QString &caption, const QString &suggestedPath) override
    {
        return QFileDialog::getSaveFileName(dialogWindow(), caption, suggestedPath);
    }

    bool setUpPrinter(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, dialogWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

DialogBackend *replacementBackend = nullptr;

} // namespace

namespace Dialogs {

DialogBackend &backend()
{
    static QtDialogs qtDialogs;
    return replacementBackend ? *replacementBackend : qtDialogs;
}

void setBackend(DialogBackend *replacement)
{
    replacementBackend = replacement;
}

bool showMessage(const DialogBackend::Message &message)
{
    return backend().showMessage(message);
}

QString openFileName(const QString &caption, const QString &folder)
{
    DialogBackend::OpenRequest request;
    request.caption = caption;
    request.folder = folder;
    return backend().openFileName(request);
}

QString openFileName(const DialogBackend::OpenRequest &request)
{
    return backend().openFileName(request);
}

QString saveFileName(const QString &caption, const QString &suggestedPath)
{
    return backend().saveFileName(caption, suggestedPath);
}

bool setUpPrinter(QPrinter &printer)
{
    return backend().setUpPrinter(printer);
}

} // namespace Dialogs

#include "shell/platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {

class QtDialogs final : public DialogBackend
{
public:
    bool showMessage(const Message &message) override
    {
        static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                  QMessageBox::Critical};
        QMessageBox box(icons[int(message.icon)], QString(), message.headline, QMessageBox::NoButton,
                        message.within ? message.within : QApplication::activeWindow());
        // Texts may come from outside (an update page): never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(message.explanation);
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
            grid->addItem(new QSpacerItem(leastWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0, 1,
                          grid->columnCount());
        }
        box.exec();
        return box.clickedButton() == action;
    }

    QString openFileName(const OpenRequest &request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.caption, request.folder);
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
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath);
    }

    bool setUpPrinter(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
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

void showMessage(DialogBackend::Icon icon, const QString &headline, const QString &explanation)
{
    DialogBackend::Message message;
    message.icon = icon;
    message.headline = headline;
    message.explanation = explanation;
    backend().showMessage(message);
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

#include "shell/platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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
        box.exec();
        return box.clickedButton() == action;
    }

    QString openFileName(const QString &caption, const QString &folder) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder);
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
    return backend().openFileName(caption, folder);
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

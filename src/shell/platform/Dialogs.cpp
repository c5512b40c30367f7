#include "shell/platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogs final : public DialogBackend
{
public:
    void showMessage(Icon icon, const QString &headline, const QString &explanation) override
    {
        QMessageBox box(icon == Icon::Note ? QMessageBox::Information : QMessageBox::Warning,
                        QString(), headline, QMessageBox::Ok, QApplication::activeWindow());
        box.setInformativeText(explanation);
        box.exec();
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
    backend().showMessage(icon, headline, explanation);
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

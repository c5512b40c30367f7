#include "TestMain.h"

#include "shell/platform/Dialogs.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace {

// Looks at the modal dialog of type T once Qt shows it, then rejects it. When
// none shows up within the bound (a hang), whatever is modal is closed unseen.
template<typename T>
void whenShown(const std::function<void(T *)> &look)
{
    auto *poll = new QTimer(qApp);
    const QDeadlineTimer deadline(30000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, look] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible();
        if (!shown && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (shown) {
            look(dialog);
            dialog->reject();
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    poll->start(10);
}

} // namespace

// The Qt dialogs behind the dialogs layer, as the user meets them.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { Dialogs::setBackend(nullptr); }
    void cleanup() { Dialogs::setBackend(&kyvtest::dialogs()); }

    void openDialogShowsThePromptAndSuggestsTheName()
    {
        QString title;
        QString prompt;
        QString name;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            prompt = dialog->labelText(QFileDialog::FileName);
            name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        });
        DialogBackend::OpenRequest request;
        request.caption = QStringLiteral("Select Encrypted File");
        request.prompt = QStringLiteral("KyvDecrypt Open");
        request.suggestedName = QStringLiteral("cipher");

        QCOMPARE(Dialogs::openFileName(request), QString());
        QCOMPARE(title, QStringLiteral("Select Encrypted File"));
        QCOMPARE(prompt, QStringLiteral("KyvDecrypt Open"));
        QCOMPARE(name, QStringLiteral("cipher"));
    }
};

KYV_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

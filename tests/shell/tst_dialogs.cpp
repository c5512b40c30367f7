#include "TestMain.h"

#include "shell/MessageBoxes.h"
#include "shell/platform/Dialogs.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

const QString secretSentence =
    QStringLiteral("Please Input a Shared Secret of 4-16 Characters before Proceeding ...");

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

// What a shown message box looks like.
struct ShownBox
{
    bool seen = false;
    QStringList texts; // its labels' texts, top to bottom
    int width = 0;
    int explanationLines = 0;
};

ShownBox showInformation(const QString &text)
{
    ShownBox shown;
    whenShown<QMessageBox>([&shown, &text](QMessageBox *box) {
        shown.seen = true;
        shown.width = box->width();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue; // the icon
            shown.texts.append(label->text());
            if (label->text() == text) {
                // Word-wrapped at the width the label was given.
                const QFontMetrics metrics = label->fontMetrics();
                const QRect room(0, 0, label->contentsRect().width(), 100 * metrics.lineSpacing());
                shown.explanationLines =
                    metrics.boundingRect(room, Qt::TextWordWrap, text).height() / metrics.lineSpacing();
            }
        }
    });
    mCodebaseStd::sDisplayInformationMessage(text);
    return shown;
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

    // A sentence takes one or two lines, not a narrow column, and every box
    // leaves the window manager room for the whole title: the program's name in
    // bold beside a window icon and three buttons (taken as ten text heights).
    void messageBoxesAreWide_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a long sentence") << secretSentence;
        QTest::newRow("a short text") << QStringLiteral("Finished ...");
    }

    void messageBoxesAreWide()
    {
        QFETCH(QString, text);
        const ShownBox shown = showInformation(text);
        QVERIFY(shown.seen);
        QCOMPARE(shown.texts, (QStringList{QStringLiteral("INFORMATION:"), text}));
        QVERIFY2(shown.explanationLines >= 1 && shown.explanationLines <= 2,
                 qPrintable(QStringLiteral("%1 lines").arg(shown.explanationLines)));
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        const int titleRoom = title.horizontalAdvance(QGuiApplication::applicationDisplayName()) + 10 * title.height();
        QVERIFY2(shown.width >= titleRoom, qPrintable(QStringLiteral("%1 < %2").arg(shown.width).arg(titleRoom)));
    }
};

KYV_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

#include "ActiveWindow.h"
#include "BuiltProgram.h"
#include "ShownDialog.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "Workspace.h"

#include "shell/MessageBoxes.h"
#include "shell/StartupSteps.h"
#include "shell/platform/Dialogs.h"
#include "workspace/wMain.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>

#include <optional>

namespace {

const QString secretSentence = QStringLiteral(
    "Please Input a Shared Secret of 4-16 Characters before Proceeding ...");

// What a shown message box looks like.
struct ShownBox
{
    bool seen = false;
    QStringList texts; // its labels' texts, top to bottom, as read (blanks all alike)
    int width = 0;
    QStringList explanationLines; // as laid out on screen
    int explanationHeight = 0;
    int explanationWidth = 0;
    QFont explanationFont;
    int lineSpacing = 0;
};

// The lines a label shows its wrapped text in, at the width it was given.
QStringList linesOf(const QLabel *label)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

ShownBox showInformation(const QString &text)
{
    ShownBox shown;
    kyvtest::whenShown<QMessageBox>([&shown](QMessageBox *box) {
        // A box keeps the size its texts give it. The window manager may first report the
        // size the window was made with, before its own; what is read is the settled box.
        shown.seen = QTest::qWaitFor([box] { return box->size() == box->maximumSize(); }, 5000);
        shown.width = box->width();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue; // the icon
            shown.texts.append(QString(label->text()).replace(QChar::Nbsp, QLatin1Char(' ')));
            if (label->objectName() == QStringLiteral("qt_msgbox_informativelabel")) {
                shown.explanationLines = linesOf(label);
                shown.explanationHeight = label->contentsRect().height();
                shown.explanationWidth = label->contentsRect().width();
                shown.explanationFont = label->font();
                shown.lineSpacing = label->fontMetrics().lineSpacing();
            }
        }
    });
    mCodebaseStd::sDisplayInformationMessage(text);
    return shown;
}

// True once the window manager has given the window the keyboard focus and Qt has heard
// of it, within a bound.
bool focusedByTheServer(const QWidget *window)
{
    return QTest::qWaitFor(
        [window] {
            const std::optional<QString> focus =
                kyvtest::xdotool({QStringLiteral("getwindowfocus")}, 5000);
            return focus && focus->toULongLong() == window->winId()
                   && QGuiApplication::focusWindow() == window->windowHandle();
        },
        10000);
}

// Where a box stood and which window it belonged to.
struct PlacedBox
{
    QString explanation;
    QRect frame;
    QWidget *parent = nullptr;
};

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
        kyvtest::whenShown<QFileDialog>([&](QFileDialog *dialog) {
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
        QVERIFY2(shown.explanationLines.size() == 1, qPrintable(shown.explanationLines.join(u'|')));
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        const int titleRoom = title.horizontalAdvance(QGuiApplication::applicationDisplayName())
                              + 10 * title.height();
        QVERIFY2(shown.width >= titleRoom,
                 qPrintable(QStringLiteral("%1 < %2").arg(shown.width).arg(titleRoom)));
    }

    // Every one-line text stands on one line, and each line of a text of several lines on
    // its own; the label is as high as those lines, and the box within half the screen.
    void textsStandOnTheirLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("the longest one-line text") << secretSentence << 1;
        QTest::newRow("O1") << QStringLiteral("O1: An Error Occurred Opening Text Input Stream ...")
                            << 1;
        QTest::newRow("speech") << QStringLiteral("Sorry: Speech is Not Supported on Linux ...")
                                << 1;
        QTest::newRow("three lines") << QStringLiteral(
            "Encryption Warning: 1001\nYou Attempted an Unsupported Operation ...\n"
            "Did You Attempt to Encrypt a Bundle ?")
                                     << 3;
    }

    void textsStandOnTheirLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const ShownBox shown = showInformation(text);
        QVERIFY(shown.seen);
        QCOMPARE(shown.explanationLines.join(u'\n').replace(QChar::Nbsp, QLatin1Char(' ')), text);
        QCOMPARE(shown.explanationLines.size(), lines);
        QVERIFY2(shown.explanationHeight < (lines + 1) * shown.lineSpacing,
                 qPrintable(QStringLiteral("%1 pixels high").arg(shown.explanationHeight)));
        QVERIFY(shown.width <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
    }

    // A text longer than a box's line wraps, the box at most half the screen wide, and
    // its closing "..." never stands on a line of its own: here the words before the dots
    // just fill a line, and the dots do not fit after them.
    void dotsNeverStandAlone()
    {
        const QString word = QStringLiteral("Wrapping");
        const ShownBox widest = showInformation(QStringList(60, word).join(u' '));
        QVERIFY(widest.seen);
        QVERIFY(widest.explanationLines.size() > 1);
        QVERIFY(widest.width <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2);

        // Whole words as far as they leave room, then a last word grown letter by letter
        // until the dots no longer fit behind it.
        const QFontMetrics metrics(widest.explanationFont);
        const auto fits = [&](const QString &line) {
            return metrics.horizontalAdvance(line) <= widest.explanationWidth;
        };
        QString words = word;
        while (fits(words + u' ' + word + u' ' + word))
            words += u' ' + word;
        QString last = QStringLiteral("W");
        while (fits(words + u' ' + last + QStringLiteral(" ...")))
            last += u'w';
        const QString text = words + u' ' + last + QStringLiteral(" ...");
        QVERIFY(fits(words + u' ' + last));

        const ShownBox shown = showInformation(text);
        QVERIFY(shown.seen);
        QCOMPARE(shown.texts.value(1), text);
        QCOMPARE(shown.explanationWidth, widest.explanationWidth);
        QCOMPARE(shown.explanationLines.size(), 2);
        QCOMPARE(shown.explanationLines.constLast(), last + QChar::Nbsp + QStringLiteral("..."));
    }

    // A warning that follows a cancelled open or save dialog stands centred over the
    // main window, like every other box, not in the middle of the screen.
    void warningAfterACancelledDialogStandsOverTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("openDialogAccepted");
        QTest::addColumn<QString>("warning");
        QTest::newRow("open dialog cancelled")
            << "EncryptionDecryptaBinaryFile" << false << "Problem Opening File for READ ...";
        QTest::newRow("save dialog cancelled")
            << "EncryptionEncryptaBinaryFile" << true << "Problem Opening File for WRITE ...";
    }

    void warningAfterACancelledDialogStandsOverTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(bool, openDialogAccepted);
        QFETCH(QString, warning);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString clear = folder.filePath(QStringLiteral("note.txt"));
        QVERIFY(kyvtest::writeFile(clear, "clear"));
        mCodebaseStd::sSetFileNameConstants();
        wMain *window = kyvtest::freshMainWindow();
        QVERIFY(window);
        QVERIFY(kyvtest::makeActive(window));
        window->edtSecret->setText(QStringLiteral("tiger lily"));

        // Each dialog is answered once it has the keyboard focus, as a person answers it:
        // the window manager then has the focus to hand back when it closes.
        PlacedBox placed;
        int dialogsActive = 0;
        const auto cancel = [&dialogsActive](QFileDialog *dialog) {
            dialogsActive += focusedByTheServer(dialog) ? 1 : 0;
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
        kyvtest::whenShown<QFileDialog>([&](QFileDialog *open) {
            if (!openDialogAccepted)
                return cancel(open);
            dialogsActive += focusedByTheServer(open) ? 1 : 0;
            // The file's path typed into the name field, then Return.
            auto *name = open->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return; // the dialog is rejected and the check of the warning fails
            name->setText(clear);
            QTest::keyClick(name, Qt::Key_Return);
            kyvtest::whenShown<QFileDialog>(cancel); // the save dialog
        });
        kyvtest::whenShown<QMessageBox>([&placed](QMessageBox *box) {
            placed.explanation = box->informativeText().replace(QChar::Nbsp, QLatin1Char(' '));
            placed.frame = box->frameGeometry();
            placed.parent = box->parentWidget();
        });
        QVERIFY(kyvtest::trigger(command));
        QCOMPARE(dialogsActive, openDialogAccepted ? 2 : 1);

        QCOMPARE(placed.explanation, warning);
        QCOMPARE(placed.parent, window);
        QVERIFY2(window->frameGeometry().contains(placed.frame.center()),
                 qPrintable(QStringLiteral("box centred at %1, %2")
                                .arg(placed.frame.center().x())
                                .arg(placed.frame.center().y())));
    }
};

KYV_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

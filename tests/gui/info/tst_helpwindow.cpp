/*
 * Tests the help window handed out by wHelp::instance(): its laid-out geometry, the transparency
 * slider and the stored transparency, the topic popup and the text it shows, and the single-window
 * rule. It also covers the saving of the geometry record on close, the "L" layout, and the
 * toolbar's Speak, Print and gap items. The dialogs(), speech and printing are recorded rather
 * than shown: kyvtest::dialogs() collects message boxes and printer requests and can print to a
 * PDF, and spoken_ collects what would be spoken. init resets the recorded dialogs, the platform,
 * the saved help record and the speech. cleanup closes and deletes every help window, so each
 * test's openHelp() builds a new one from the saved record.
 */
#include "ContextClick.h"
#include "PdfText.h"
#include "RecordingSpeech.h"
#include "TestMain.h"

#include "info/HelpTopics.h"
#include "info/tbHelp.h"
#include "info/wHelp.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/mScreenSettings.h"
#include "shell/platform/WindowContent.h"
#include "workspace/mMenu.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QSlider>
#include <QTemporaryDir>

namespace {

const QString defaultText = QStringLiteral("Please select a Help Topic from the Menu above ...");

// Finds a child control by object name; a missing one stops the run with the name in the message
// instead of crashing on a null pointer later.
template <typename T>
T *control(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QPlainTextEdit *helpText(QWidget *window)
{
    return control<QPlainTextEdit>(window, "edtHelpText");
}

QComboBox *popup(QWidget *window)
{
    return control<QComboBox>(window, "popupHELP");
}

QSlider *slider(QWidget *window)
{
    return control<QSlider>(window, "slideTransparency");
}

tbHelp *toolbar(QWidget *window)
{
    return control<tbHelp>(window, "tbHelp1");
}

// Shows the single help window and waits until it is exposed, aborting the run if it never is.
wHelp *openHelp()
{
    wHelp *window = wHelp::instance();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("help window not shown");
    return window;
}

// Stores the record under "wHelp" and also sets the current transparency, so a window opened next
// reads both.
void saveHelpRecord(const HelpWindowGeometry &record)
{
    mScreenSettings::sSavePrefs(QStringLiteral("wHelp"), record.height, record.width, record.left,
                                record.top, record.transparency);
    mScreenSettings::SEThWinTransp(record.transparency);
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private:
    // Holds the PDFs the print tests write; it goes away with the test object.
    QTemporaryDir dir_;
    // Collects the text handed to speech; speak and gapAfterPrintDoesNothing compare its settled()
    // list.
    kyvtest::RecordingSpeech spoken_;

private slots:
    void initTestCase() { App()->Event_Open(); }

    void init()
    {
        kyvtest::dialogs().clear();
        // Cleared so that a test prints only where it asks to with printTo.
        kyvtest::dialogs().printerAnswer = nullptr;
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        // A default record, so no test opens with a geometry or transparency saved by an earlier
        // test's close.
        saveHelpRecord({});
        spoken_.clear();
    }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<wHelp *>(window))
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The size is that of the content area below the menu bar and the toolbar,
    // where the controls lie at their laid-out places.
    void firstOpening()
    {
        wHelp *window = openHelp();
        QCOMPARE(window->windowTitle(), QStringLiteral("Help"));
        // The content area, not the frame, sits at 25,60 with the laid-out size of 461 by 495.
        QTRY_COMPARE(WindowContent::geometry(window), QRect(25, 60, 461, 495));
        QCOMPARE(control<QGroupBox>(window, "grpHelp")->geometry(), QRect(20, 14, 421, 433));
        QCOMPARE(helpText(window)->geometry(), QRect(32, 92, 397, 342));
        QCOMPARE(slider(window)->geometry(), QRect(20, 459, 100, 16));
        // Made smaller, the content area keeps its laid-out size.
        window->resize(200, 200);
        QTRY_COMPARE(WindowContent::geometry(window).size(), QSize(461, 495));
        QVERIFY(qAbs(window->windowOpacity() - 1.0) < 0.01);
        // With no saved transparency the slider stands at 100, and the stored value reads 100 as
        // well.
        QCOMPARE(slider(window)->value(), 100);
        QVERIFY(slider(window)->isVisible());
        QCOMPARE(mScreenSettings::GEThWinTransp(), 100);
        QStringList rows;
        for (int i = 0; i < popup(window)->count(); ++i)
            rows.append(popup(window)->itemText(i));
        QCOMPARE(rows, HelpTopics::names());
        QCOMPARE(helpText(window)->toPlainText(), defaultText);
        QVERIFY(helpText(window)->isReadOnly());
        // On "M" the popup lies at top 48 and is 20 high; linuxLayout expects 43 and 30.
        QCOMPARE(popup(window)->geometry().top(), 48);
        QCOMPARE(popup(window)->geometry().height(), 20);
    }

    void savedTransparency_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<int>("sliderValue");
        // A saved value v between 11 and 100 becomes opacity v/100 with the slider at v, e.g. 55
        // gives 0.55. 10 and anything above 100 both give full opacity with the slider at 100.
        QTest::newRow("11") << 11 << 0.11 << 11;
        QTest::newRow("10, the lowest, is taken as none") << 10 << 1.0 << 100;
        QTest::newRow("55") << 55 << 0.55 << 55;
        QTest::newRow("above 100") << 150 << 1.0 << 100;
    }

    void savedTransparency()
    {
        QFETCH(int, saved);
        QFETCH(double, opacity);
        QFETCH(int, sliderValue);
        mScreenSettings::SEThWinTransp(saved);
        wHelp *window = openHelp();
        // Opacity is compared with a tolerance of 0.01; on failure the message shows the opacity
        // the window has.
        QVERIFY2(qAbs(window->windowOpacity() - opacity) < 0.01,
                 qPrintable(QString::number(window->windowOpacity())));
        QCOMPARE(slider(window)->value(), sliderValue);
    }

    void sliderSetsTheOpacity()
    {
        wHelp *window = openHelp();
        // The slider maps its value to opacity in the same way: 40 gives 0.4 and 100 gives 1.0.
        slider(window)->setValue(40);
        QVERIFY(qAbs(window->windowOpacity() - 0.4) < 0.01);
        slider(window)->setValue(100);
        QVERIFY(qAbs(window->windowOpacity() - 1.0) < 0.01);
    }

    void choosingATopicShowsItsText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("Overview") << 0 << HelpTopics::text(HelpTopics::overview());
        QTest::newRow("Quick Start") << 1 << HelpTopics::text(HelpTopics::quickStart());
        QTest::newRow("Decrypting Text") << 2 << HelpTopics::text(HelpTopics::decrypting());
        QTest::newRow("Decrypting a File") << 3 << HelpTopics::text(HelpTopics::decryptingFile());
    }

    void choosingATopicShowsItsText()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        wHelp *window = openHelp();
        // The popup starts with no row chosen, so even the first row is a change.
        QCOMPARE(popup(window)->currentIndex(), -1);
        popup(window)->setCurrentIndex(row);
        QCOMPARE(helpText(window)->toPlainText(), text);
    }

    void nextTopicReplacesTheWholeText()
    {
        wHelp *window = openHelp();
        // Moving from row 3 to row 1 must show only row 1's text, with nothing of row 3's left.
        popup(window)->setCurrentIndex(3);
        popup(window)->setCurrentIndex(1);
        QCOMPARE(helpText(window)->toPlainText(), HelpTopics::text(HelpTopics::quickStart()));
        // No row: the text stays.
        popup(window)->setCurrentIndex(-1);
        QCOMPARE(helpText(window)->toPlainText(), HelpTopics::text(HelpTopics::quickStart()));
    }

    void secondRequestReturnsTheOpenWindow()
    {
        wHelp *window = openHelp();
        popup(window)->setCurrentIndex(2);
        // The window is moved and resized after opening, so the next request can be checked
        // against a geometry it did not set itself.
        window->setGeometry(140, 150, 700, 600);

        QCOMPARE(wHelp::instance(), window);
        // Asking again neither adds popup rows nor resets the text or the geometry.
        QCOMPARE(popup(window)->count(), 4);
        QCOMPARE(helpText(window)->toPlainText(), HelpTopics::text(HelpTopics::decrypting()));
        QCOMPARE(window->geometry(), QRect(140, 150, 700, 600));

        // Once closed, the next request builds a new window with the default text.
        QPointer<wHelp> closed = window;
        window->close();
        wHelp *fresh = wHelp::instance();
        QVERIFY(fresh != closed.data());
        QCOMPARE(helpText(fresh)->toPlainText(), defaultText);
        // Running the deferred deletions must destroy the closed window, which shows that closing
        // it ends its life.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QCOMPARE(wHelp::instance(), fresh);
    }

    void closingSavesTheGeometryRecord()
    {
        wHelp *window = openHelp();
        // The geometry is set on the content area; on close the record stores these content
        // values, not the frame's.
        WindowContent::setGeometry(window, QRect(140, 150, 700, 600));
        slider(window)->setValue(55);
        QTRY_COMPARE(WindowContent::geometry(window), QRect(140, 150, 700, 600));
        // Closing writes height, width, left, top and the slider's transparency into the record,
        // and reopening restores them.
        window->close();
        QCOMPARE(mScreenSettings::GEThWinHeight(), 600);
        QCOMPARE(mScreenSettings::GEThWinWidth(), 700);
        QCOMPARE(mScreenSettings::GEThWinLeft(), 140);
        QCOMPARE(mScreenSettings::GEThWinTop(), 150);
        QCOMPARE(mScreenSettings::GEThWinTransp(), 55);
        wHelp *reopened = openHelp();
        QTRY_COMPARE(WindowContent::geometry(reopened), QRect(140, 150, 700, 600));
        QCOMPARE(slider(reopened)->value(), 55);
    }

    void linuxLayout()
    {
        mCodeBaseGlv::SETpPlatform(QStringLiteral("L"));
        // On "L" the slider is hidden, but the stored transparency still sets the opacity: 50
        // gives 0.5.
        mScreenSettings::SEThWinTransp(50);
        wHelp *window = openHelp();
        QVERIFY(!slider(window)->isVisible());
        QTRY_COMPARE(popup(window)->geometry().top(), 43);
        QCOMPARE(popup(window)->geometry().height(), 30);
        QVERIFY(qAbs(window->windowOpacity() - 0.5) < 0.01);
        QCOMPARE(helpText(window)->toPlainText(), defaultText);
    }

    void toolbarItems()
    {
        tbHelp *bar = toolbar(openHelp());
        const QList<QAction *> items = bar->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), bar->tooSpeak);
        QCOMPARE(items.at(1), bar->tooPrint);
        QCOMPARE(items.at(2), bar->ToolItem1);
        QCOMPARE(bar->tooSpeak->objectName(), QStringLiteral("tooSpeak"));
        QCOMPARE(bar->tooSpeak->text(), QStringLiteral("Speak"));
        QCOMPARE(bar->tooSpeak->toolTip(), QStringLiteral("Read the Help Text Aloud"));
        QCOMPARE(bar->tooPrint->objectName(), QStringLiteral("tooPrint"));
        QCOMPARE(bar->tooPrint->text(), QStringLiteral("Print"));
        QCOMPARE(bar->tooPrint->toolTip(), QStringLiteral("Print the Help Text"));
        QCOMPARE(bar->ToolItem1->objectName(), QStringLiteral("ToolItem1"));
        QCOMPARE(bar->ToolItem1->text(), QStringLiteral("Untitled"));
        QVERIFY(bar->ToolItem1->isEnabled());
        // The third item is backed by a widget, the gap, which has no tooltip.
        QWidget *gap = bar->widgetForAction(bar->ToolItem1);
        QVERIFY(gap);
        QCOMPARE(gap->toolTip(), QString());
    }

    // Speak reads the whole shown text, whatever the speech switch says; on
    // platform "L" it refuses with a warning.
    void speak_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("topic");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("M, default text") << QStringLiteral("M") << -1 << true;
        QTest::newRow("M, a topic") << QStringLiteral("M") << 1 << true;
        QTest::newRow("L refuses") << QStringLiteral("L") << 1 << false;
    }

    void speak()
    {
        QFETCH(QString, platform);
        QFETCH(int, topic);
        QFETCH(bool, speaks);
        // Both general switches are saved as "FALSE", yet on "M" Speak still reads the text.
        mGeneralSettings::sSavePrefs(QStringLiteral("FALSE"), QStringLiteral("FALSE"));
        mCodeBaseGlv::SETpPlatform(platform);
        wHelp *window = openHelp();
        // Index -1 keeps the default text, so the first row speaks that text.
        popup(window)->setCurrentIndex(topic);
        const QString shown = helpText(window)->toPlainText();
        QVERIFY(!shown.isEmpty());

        toolbar(window)->tooSpeak->trigger();

        // On "M" the spoken list is exactly the shown text, once. On "L" nothing is spoken and the
        // only box is a warning with this text.
        QCOMPARE(spoken_.settled(), speaks ? QStringList{shown} : QStringList());
        const QStringList boxes = speaks ? QStringList()
                                         : QStringList{QStringLiteral(
                                             "Sorry: Speech is Not Supported on Linux ...")};
        QCOMPARE(kyvtest::dialogs().explanations(), boxes);
        if (!boxes.isEmpty())
            QCOMPARE(kyvtest::dialogs().messages.first().headline, QStringLiteral("WARNING:"));
    }

    void printPrintsTheShownText_data()
    {
        QTest::addColumn<int>("topic");
        QTest::newRow("default text") << -1;
        // One row for the default text and one per topic, each named after its topic.
        for (int row = 0; row < HelpTopics::names().size(); ++row)
            QTest::newRow(qPrintable(HelpTopics::names().at(row))) << row;
    }

    void printPrintsTheShownText()
    {
        QFETCH(int, topic);
        // A file name per topic keeps one row's PDF from being read by another.
        const QString pdf = dir_.filePath(QStringLiteral("help%1.pdf").arg(topic));
        kyvtest::dialogs().printTo(pdf);
        wHelp *window = openHelp();
        popup(window)->setCurrentIndex(topic);

        toolbar(window)->tooPrint->trigger();

        QCOMPARE(kyvtest::dialogs().printerAsked, 1);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        // Whitespace is dropped on both sides, so only the printed characters and their order must
        // match the shown text.
        QCOMPARE(kyvtest::pdfTextWithoutSpaces(pdf),
                 kyvtest::withoutSpaces(helpText(window)->toPlainText()));
    }

    void gapAfterPrintDoesNothing()
    {
        kyvtest::dialogs().printTo(dir_.filePath(QStringLiteral("gap.pdf")));
        wHelp *window = openHelp();
        // The toolbar's handler, given the gap item, must not ask for a printer, show a box or
        // speak.
        window->tbHelp1_Action(toolbar(window)->ToolItem1);
        QCOMPARE(kyvtest::dialogs().printerAsked, 0);
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
        QCOMPARE(spoken_.settled(), QStringList());
    }

    void contextualClickPopsUpTheEditMenu()
    {
        wHelp *window = openHelp();
        QMenu *edit = mMenu::instance()->menu(QStringLiteral("EditMenu"));
        QVERIFY(edit);
        // The window hands out the same Edit menu object that mMenu holds under "EditMenu".
        QCOMPARE(window->EditMenu(), edit);
        QWidget *area = helpText(window)->viewport();

        // A plain left click must not open the menu; only the context click does.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!edit->isVisible());
        kyvtest::contextClick(area, QPoint(10, 10));
        QTRY_VERIFY(edit->isVisible());
        // Hidden again so the shared menu is not left open for later tests.
        edit->hide();
    }
};

KYV_TEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"

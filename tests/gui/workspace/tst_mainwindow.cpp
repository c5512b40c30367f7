/*
 * Drives the program's main window through Qt Test, one private slot per case, with each slot
 * ending in _data supplying the rows for the case of the same name. Most cases share the single
 * window that wMain::instance() hands out, so size, selection, fonts and platform code left by one
 * case reach the next unless it reopens the window or puts things back with a scope guard. The
 * helpers in the anonymous namespace reopen the window under a given saved record, measure
 * controls in content-area coordinates, type text as key events, run the event loop until a close
 * ends it, and compare screen grabs. init resets global settings before each case, and cleanup
 * requires that no message box was recorded.
 */
#include "ActiveWindow.h"
#include "LocalHttpServer.h"
#include "NotingWindowServer.h"
#include "OnScreen.h"
#include "RecordingSpeech.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "UpdatePages.h"
#include "UrlRecorder.h"
#include "Workspace.h"
#include "WriteFaults.h"

#include "shell/StartupSteps.h"
#include "shell/cAutoUpdate.h"
#include "shell/mCodeBaseGlv.h"
#include "shell/mGeneralSettings.h"
#include "shell/mProgramInfo.h"
#include "shell/mScreenSettings.h"
#include "shell/platform/ProgressWheel.h"
#include "shell/platform/SystemFonts.h"
#include "shell/platform/WindowContent.h"
#include "workspace/Pictures.h"
#include "workspace/mMenu.h"
#include "workspace/tbMain.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <optional>

namespace {

// What a closing window saves and the next one reads.
struct Saved
{
    // The order of the fields matches the argument order reopen passes to sSavePrefs: height,
    // width, left, top, transparency.
    int height = 0;
    int width = 0;
    // Left and top place the content area on screen; failedSaveOnClosingStillEndsTheProgram opens
    // with a left of -12, so negative values are accepted here.
    int left = 0;
    int top = 0;
    // A percentage shown on slideTransparency, whose range is 10 to 100; a saved 0 or 10 comes
    // back as 100.
    int transparency = 0;
};

// A fresh main window, as at a new start of the program: the open one is closed
// first, then the screen settings hold the given record (nothing saved: all 0).
wMain *reopen(const Saved &saved = {})
{
    // The QPointer turns null once the closed window is deleted, so waiting on it makes sure the
    // old instance is gone before instance() is asked again; if it never goes, nullptr lets the
    // caller's QVERIFY fail.
    if (QPointer<wMain> open = wMain::instance()) {
        open->close();
        if (!QTest::qWaitFor([&open] { return open.isNull(); }))
            return nullptr;
    }
    // The record is written before instance() builds the next window, so that window opens from
    // it.
    mScreenSettings::sSavePrefs(QStringLiteral("wMain"), saved.height, saved.width, saved.left,
                                saved.top, saved.transparency);
    // The transparency is also put into the current setting that GETpWinTransp reads, not only
    // into the saved record.
    mScreenSettings::SETpWinTransp(saved.transparency);
    // With no window open, instance() builds a new one.
    wMain *window = wMain::instance();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// A control's rectangle in the content area's coordinates.
QRect placeOf(const wMain *window, const QString &name)
{
    const auto *control = window->findChild<QWidget *>(name);
    // An unknown name gives a null rectangle, which then fails the comparison against any expected
    // place.
    if (!control)
        return QRect();
    // mapTo goes up through every parent to the central widget. Controls inside group boxes are
    // therefore measured in the same coordinates as those placed directly on the content area.
    return QRect(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
}

// Types the text key by key, a character outside the basic plane in one key too.
void type(QWidget *field, const QString &text)
{
    // toUcs4 yields whole code points. A character that takes two UTF-16 units is therefore sent
    // as one event carrying both units, not as two half-character events.
    for (const uint codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint),
                                                    1);
        // Qt::Key_unknown with a text makes the field treat the event as typed input, so its key
        // handling and length limit apply, unlike setText.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// Closes the window from the program's event loop, as a person would; true when that
// ended the program. The bound only keeps a program that runs on from hanging the test.
bool closingEndsTheProgram(wMain *window)
{
    // The zero-delay timer queues the close, so it runs only after exec below has started the
    // event loop that the close is meant to end.
    QTimer::singleShot(0, window, &QWidget::close);
    QTimer hang;
    hang.setSingleShot(true);
    // exit(1) makes exec return non-zero, which reads as the program having gone on after the
    // close.
    QObject::connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    hang.start(10000);
    // A quit caused by the window closing returns 0 and gives true; the hang timer's exit returns
    // 1 and gives false.
    return QCoreApplication::exec() == 0;
}

void setContentSize(wMain *window, const QSize &size)
{
    // Keeps the content's top-left and changes only its size. If QTRY_COMPARE fails here, the
    // failure is recorded but the caller goes on, since the macro returns only from this helper.
    WindowContent::setGeometry(window, QRect(WindowContent::geometry(window).topLeft(), size));
    QTRY_COMPARE(window->centralWidget()->size(), size);
}

// What the screen shows of a control and the few pixels around it.
QImage shownAround(const QWidget *control)
{
    // The 4-pixel margin takes in a ring drawn just outside the control's own rectangle.
    return kyvtest::onScreen(control, 4);
}

// True when the two pictures differ only along the control's edge (within the margin
// of four pixels around it, and three inside it), on each of its four sides.
bool differOnlyAlongTheEdge(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return false;
    // 7 is the 4-pixel margin plus 3 pixels inside the control. For a 100 x 50 control grabbed as
    // 108 x 58, inner spans x 7 to 100 and y 7 to 50.
    const QRect inner = before.rect().adjusted(7, 7, -7, -7);
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            // Any changed pixel in the middle of the control fails at once.
            if (inner.contains(x, y))
                return false;
            // Each flag notes that some changed pixel lies in that side's band; a changed corner
            // pixel sets two flags.
            left = left || x < inner.left();
            right = right || x > inner.right();
            top = top || y < inner.top();
            bottom = bottom || y > inner.bottom();
        }
    }
    // All four sides must have changed, so no change at all, or a change on one side only, gives
    // false.
    return left && right && top && bottom;
}

} // namespace

// Qt Test calls init before and cleanup after every case, and initTestCase once before all of
// them.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points Pictures at the resources folder in the source tree before any window is built,
        // so images such as BevelButton1's icon can be found.
        Pictures::setResourcesFolder(QStringLiteral(KYV_SOURCE_DIR "/resources"));
    }

    void init()
    {
        // Before each case, clears the recorded dialogs and calls mCodeBaseGlv::resetAll, the
        // class that also holds the platform code later cases set through SETpPlatform. The
        // file-name constants are then set again through mCodebaseStd.
        kyvtest::dialogs().clear();
        mCodeBaseGlv::resetAll();
        mCodebaseStd::sSetFileNameConstants();
    }

    // Cases that expect a box, such as openingFollowsTheSwitches and
    // failedSaveOnClosingStillEndsTheProgram, clear the recorded dialogs themselves before they
    // return.
    void cleanup()
    {
        // Closing a window writes the screen settings; nothing else is ever shown.
        QVERIFY(kyvtest::dialogs().messages.isEmpty());
    }

    void windowOpensWithTheRestoredGeometry()
    {
        // Nothing saved: the first start.
        wMain *window = reopen();
        // The saved record is all zero here, so the size, place and opacity checked below are what
        // the window chooses on its own.
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("KyvDecrypt"));
        QCOMPARE(window->centralWidget()->size(), QSize(840, 400));
        QCOMPARE(window->geometry().topLeft(), QPoint(45, 120));
        // A saved transparency of 0 opens fully opaque, and the current setting is raised to 100
        // as well.
        QCOMPARE(window->windowOpacity(), 1.0);
        QCOMPARE(window->slideTransparency->value(), 100);
        QCOMPARE(mScreenSettings::GETpWinTransp(), 100);

        // The content area cannot be made smaller than 840 x 400.
        window->resize(300, 200);
        // QTRY because the resize request and the minimum size take effect through events.
        QTRY_COMPARE(window->centralWidget()->size(), QSize(840, 400));
    }

    // Saved values at or below the slider's minimum of 10 are replaced by 100 rather than kept;
    // from 11 upward they stay as saved.
    void savedTransparencyComesBack_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("slider");
        QTest::newRow("10 becomes opaque") << 10 << 100;
        QTest::newRow("11 stays") << 11 << 11;
        QTest::newRow("60 stays") << 60 << 60;
    }

    void savedTransparencyComesBack()
    {
        QFETCH(int, saved);
        QFETCH(int, slider);
        // Saved as height 500, width 840, left 200, top 200, then the transparency of the row.
        wMain *window = reopen({500, 840, 200, 200, saved});
        QVERIFY(window);
        QCOMPARE(window->slideTransparency->value(), slider);
        // The opacity is the slider value over 100, so 60 gives 0.6; it is compared within 0.01
        // because it is a double.
        QVERIFY(qAbs(window->windowOpacity() - slider / 100.0) < 0.01);
    }

    void sliderSetsTheOpacityLive()
    {
        wMain *window = reopen();
        QVERIFY(window);
        window->slideTransparency->setFocus();
        window->slideTransparency->setValue(40);
        QVERIFY(qAbs(window->windowOpacity() - 0.4) < 0.01);
        // PageDown moves by the page step of 20, taking 40 to 20 and the opacity with it; the key
        // reaches the slider only because it was given focus above.
        QTest::keyClick(window->slideTransparency, Qt::Key_PageDown);
        QCOMPARE(window->slideTransparency->value(), 20);
        QVERIFY(qAbs(window->windowOpacity() - 0.2) < 0.01);
        // 0 is below the minimum, so the slider clamps it to 10 and the opacity follows to 0.1.
        // Unlike a saved value of 10, this one is not turned into 100.
        window->slideTransparency->setValue(0);
        QCOMPARE(window->slideTransparency->value(), 10);
        QVERIFY(qAbs(window->windowOpacity() - 0.1) < 0.01);
    }

    // Places are in content-area coordinates. Across the rows, controls along the bottom move down
    // by 150, those at the right edge move right by 200, and panes that span the window grow by
    // those amounts.
    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("grown"); // with the content 200 wider and 150 higher
        QTest::newRow("slideTransparency")
            << "slideTransparency" << QRect(720, 471, 100, 16) << QRect(920, 621, 100, 16);
        QTest::newRow("grpCipher")
            << "grpCipher" << QRect(20, 14, 287, 445) << QRect(20, 14, 287, 595);
        QTest::newRow("edtCipherText")
            << "edtCipherText" << QRect(33, 42, 261, 402) << QRect(33, 42, 261, 552);
        // grpClear takes all the extra height (184 becomes 334), so grpDD and grpFeedback below it
        // keep their heights and move down by 150.
        QTest::newRow("grpClear") << "grpClear" << QRect(319, 14, 501, 184)
                                  << QRect(319, 14, 701, 334);
        QTest::newRow("edtClearText")
            << "edtClearText" << QRect(331, 42, 477, 141) << QRect(331, 42, 677, 291);
        QTest::newRow("edtSecret")
            << "edtSecret" << QRect(103, 465, 133, 22) << QRect(103, 615, 133, 22);
        QTest::newRow("stt1") << "stt1" << QRect(20, 466, 77, 20) << QRect(20, 616, 77, 20);
        QTest::newRow("edtCharCount")
            << "edtCharCount" << QRect(400, 465, 89, 22) << QRect(400, 615, 89, 22);
        QTest::newRow("stt2") << "stt2" << QRect(331, 465, 63, 20) << QRect(331, 615, 63, 20);
        QTest::newRow("chkShowSecret")
            << "chkShowSecret" << QRect(241, 466, 53, 20) << QRect(241, 616, 53, 20);
        QTest::newRow("grpFeedback")
            << "grpFeedback" << QRect(319, 371, 501, 88) << QRect(319, 521, 701, 88);
        QTest::newRow("lstFeedback")
            << "lstFeedback" << QRect(331, 382, 477, 67) << QRect(331, 532, 677, 67);
        QTest::newRow("grpDD") << "grpDD" << QRect(319, 242, 501, 117) << QRect(319, 392, 701, 117);
        QTest::newRow("lstDrop") << "lstDrop" << QRect(331, 270, 384, 80)
                                 << QRect(331, 420, 584, 80);
        // BevelButton1 sits at the bottom right of grpDD, so it moves by the full 200 and 150,
        // while lstDrop beside it takes the added width.
        QTest::newRow("BevelButton1")
            << "BevelButton1" << QRect(727, 270, 81, 80) << QRect(927, 420, 81, 80);
        QTest::newRow("StaticText1")
            << "StaticText1" << QRect(331, 210, 477, 20) << QRect(331, 360, 677, 20);
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, designed);
        QFETCH(QRect, grown);
        // Works on the shared window as earlier cases left it. Setting the content to 840 x 500,
        // the designed size, makes the designed column hold before anything is measured.
        wMain *window = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        setContentSize(window, QSize(840, 500));
        QCOMPARE(placeOf(window, name), designed);
        // 200 wider and 150 higher than the designed size, the size the grown column was worked
        // out for.
        setContentSize(window, QSize(1040, 650));
        QCOMPARE(placeOf(window, name), grown);
    }

    void progressWheelHiddenAtItsPlace()
    {
        wMain *window = wMain::instance();
        setContentSize(window, QSize(840, 500));
        // pw1 is hidden when the window opens. It is shown only to be measured, and hidden again
        // so later cases that look only at visible controls see the window as before.
        QVERIFY(!window->pw1->isVisible());
        window->pw1->show();
        QCOMPARE(placeOf(window, QStringLiteral("pw1")), QRect(688, 468, 20, 24));
        window->pw1->hide();
    }

    void nothingOverlapsOrIsCut_data()
    {
        QTest::addColumn<QSize>("content");
        // 840 x 400 is the smallest content area the window allows, as
        // windowOpensWithTheRestoredGeometry shows.
        QTest::newRow("smallest") << QSize(840, 400);
        QTest::newRow("as laid out") << QSize(840, 500);
        QTest::newRow("large") << QSize(1300, 900);
    }

    void nothingOverlapsOrIsCut()
    {
        QFETCH(QSize, content);
        wMain *window = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        setContentSize(window, content);
        // Siblings never overlap; every control lies inside its parent.
        QList<QWidget *> parents = {window->centralWidget(), window->grpCipher, window->grpClear,
                                    window->grpFeedback, window->grpDD};
        for (QWidget *parent : parents) {
            const QList<QWidget *> children =
                parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            for (qsizetype i = 0; i < children.size(); ++i) {
                QWidget *a = children.at(i);
                // Skipped are separate windows, unnamed children and hidden controls, such as pw1
                // while it is not shown.
                if (a->isWindow() || a->objectName().isEmpty() || !a->isVisibleTo(window))
                    continue;
                // parent->rect() is in the parent's own coordinates, the same ones a direct
                // child's geometry() uses.
                QVERIFY2(parent->rect().contains(a->geometry()), qPrintable(a->objectName()));
                QVERIFY2(a->height() > 0 && a->width() > 0, qPrintable(a->objectName()));
                // Each pair is compared once, since j starts after i.
                for (qsizetype j = i + 1; j < children.size(); ++j) {
                    QWidget *b = children.at(j);
                    if (b->isWindow() || b->objectName().isEmpty() || !b->isVisibleTo(window))
                        continue;
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
                }
            }
        }
        // The labels' texts fit them whole.
        for (QLabel *label : {window->stt1, window->stt2, window->StaticText1})
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        // A check box also needs room for its indicator, so its size hint is compared rather than
        // a measure of its text.
        QVERIFY(window->chkShowSecret->sizeHint().width() <= window->chkShowSecret->width());
    }

    void labelsFitAlsoWithALargeDesktopFont()
    {
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        large.setPointSizeF(14);
        // The application font is changed before reopen so the new window's controls are built
        // with it, then set back at once for whatever comes next.
        QApplication::setFont(large);
        wMain *window = reopen();
        QApplication::setFont(desktop);
        // On leaving, whether the case passes or fails, the guard reopens a window under the
        // desktop font so later cases do not inherit the large one.
        const auto laterCases = qScopeGuard([] { reopen(); });
        QVERIFY(window);
        for (QLabel *label : {window->stt1, window->stt2, window->StaticText1})
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        QVERIFY(window->chkShowSecret->sizeHint().width() <= window->chkShowSecret->width());
    }

    void fontsAndColours()
    {
        wMain *window = wMain::instance();
        const QFont small = SystemFonts::smallSystem();
        const QFont normal = SystemFonts::system();
        QCOMPARE(window->edtCipherText->font(), small);
        QCOMPARE(window->edtClearText->font(), normal);
        QCOMPARE(window->edtSecret->font(), normal);
        QCOMPARE(window->edtCharCount->font(), normal);
        QCOMPARE(window->lstFeedback->font(), small);
        QCOMPARE(window->lstDrop->font(), small);
        QCOMPARE(window->grpCipher->font(), small);
        // The panes are compared with the two system fonts rather than with sizes; this check
        // makes sure those fonts really differ, so the comparisons above cannot pass with one font
        // for both.
        QVERIFY(small.pointSizeF() < normal.pointSizeF());
        QCOMPARE(window->edtCipherText->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(window->edtCipherText->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(window->edtClearText->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(window->StaticText1->palette().color(QPalette::WindowText),
                 QColor(0x81, 0x7B, 0x67));
        QVERIFY(window->StaticText1->font().bold());
        QVERIFY(window->StaticText1->font().italic());
        QVERIFY(window->StaticText1->text().startsWith(
            QStringLiteral("To Encrypt Files, use KyvCipher.  http")));
    }

    void controlProperties()
    {
        wMain *window = wMain::instance();
        QCOMPARE(window->grpCipher->title(), QStringLiteral("Cipher Text"));
        QCOMPARE(window->grpClear->title(), QStringLiteral("Clear Text"));
        QCOMPARE(window->grpFeedback->title(), QString());
        QCOMPARE(window->grpDD->title(), QStringLiteral("Drag and Drop File Encryption Area"));
        QCOMPARE(window->stt1->text(), QStringLiteral("Shared Secret"));
        QCOMPARE(window->stt2->text(), QStringLiteral("Characters"));
        QCOMPARE(window->chkShowSecret->text(), QStringLiteral("Show"));
        QVERIFY(!window->chkShowSecret->isChecked());
        QCOMPARE(window->edtSecret->echoMode(), QLineEdit::Password);
        QVERIFY(!window->edtCharCount->isEnabled());
        QCOMPARE(window->slideTransparency->minimum(), 10);
        QCOMPARE(window->slideTransparency->maximum(), 100);
        QCOMPARE(window->slideTransparency->pageStep(), 20);
        QCOMPARE(window->lstFeedback->columnCount(), 2);
        // 210 is the first column's width at start; feedbackColumnFollowsTheDraggedBoundary starts
        // from it and puts it back.
        QCOMPARE(window->lstFeedback->columnWidth(0), 210);
        QVERIFY(window->lstFeedback->horizontalHeader()->isHidden());
        QCOMPARE(window->BevelButton1->text(), QStringLiteral("Batch"));
        QCOMPARE(window->BevelButton1->toolTip(), QStringLiteral("Encrypt All Files"));
        QVERIFY(!window->BevelButton1->icon().isNull());
        QCOMPARE(window->BevelButton1->focusPolicy(), Qt::NoFocus);
        QVERIFY(window->findChild<tbMain *>(QStringLiteral("tbMain1")));
        // With tabChangesFocus set, Tab typed in the cipher pane moves the focus instead of
        // inserting a tab character.
        QVERIFY(window->edtCipherText->tabChangesFocus());
    }

    void tabOrder()
    {
        // The stops the Tab key visits, in the window's focus chain from the cipher pane.
        wMain *window = wMain::instance();
        QList<QWidget *> stops;
        // Goes once round the circular focus chain, from the widget after edtCipherText back to
        // it. It keeps only the widgets Tab can reach: TabFocus in their policy, enabled and
        // visible.
        for (QWidget *next = window->edtCipherText->nextInFocusChain();
             next != window->edtCipherText; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
                && next->isVisibleTo(window))
                stops.append(next);
        }
        const QList<QWidget *> expected = {window->edtSecret, window->edtClearText,
                                           window->lstDrop};
        QCOMPARE(stops, expected);
        // These take focus only by a click, which keeps them out of the stops above. edtCharCount
        // is left out because it is disabled, and BevelButton1 because of its NoFocus policy.
        for (QWidget *clickedOnly : {static_cast<QWidget *>(window->slideTransparency),
                                     static_cast<QWidget *>(window->chkShowSecret),
                                     static_cast<QWidget *>(window->lstFeedback)})
            QCOMPARE(clickedOnly->focusPolicy(), Qt::ClickFocus);
    }

    // The feedback list has no heading: its first column is widened and narrowed by
    // dragging, inside the rows, the boundary between the two columns, and the second
    // takes the rest. A press away from the boundary selects a row instead.
    void feedbackColumnFollowsTheDraggedBoundary_data()
    {
        QTest::addColumn<int>("pressedAt"); // pixels right of the boundary
        QTest::addColumn<int>("movedBy");
        QTest::addColumn<QString>("width"); // "least", "most": as far as the columns allow
        // The boundary starts at 210, so moving by 90 gives 300 and by -110 gives 100. A press 3
        // pixels left of the boundary moved by 40 gives 250, so the width follows the move, not
        // the exact press point.
        QTest::newRow("widened") << 0 << 90 << "300";
        QTest::newRow("narrowed, taken beside the line") << 2 << -110 << "100";
        QTest::newRow("taken on the other side") << -3 << 40 << "250";
        QTest::newRow("dragged past the right edge") << 0 << 1000 << "most";
        QTest::newRow("dragged past the left edge") << 0 << -1000 << "least";
        // 20 pixels off is too far from the boundary, so the width stays 210 and the press selects
        // a row instead.
        QTest::newRow("pressed away from the boundary") << 20 << 90 << "210";
    }

    void feedbackColumnFollowsTheDraggedBoundary()
    {
        QFETCH(int, pressedAt);
        QFETCH(int, movedBy);
        QFETCH(QString, width);
        // A fresh window with two earlier rows gives row 1 to press on. The guard below undoes the
        // drag and the selection before the next row of data.
        wMain *window = kyvtest::freshMainWindow();
        QVERIFY(window);
        QTableWidget *list = window->lstFeedback;
        QWidget *rows = list->viewport();
        kyvtest::addEarlierRow(window);
        kyvtest::addEarlierRow(window);
        QCOMPARE(list->columnWidth(0), 210);
        const auto restore = qScopeGuard([list] {
            list->clearSelection();
            list->setColumnWidth(0, 210);
        });
        // The header's minimum section size bounds both columns. It is the expected width for
        // "least" and the floor of the second column for "most".
        const int least = list->horizontalHeader()->minimumSectionSize();
        // "most" turns into 0 through toInt, but its branch below never compares against expected.
        const int expected = width == QStringLiteral("least") ? least : width.toInt();
        // Only the row expecting 210 presses away from the boundary; every other row is a drag of
        // the boundary.
        const bool onBoundary = width != QStringLiteral("210");

        // columnViewportPosition(1) is the x of the boundary between the two columns; the press
        // lands at the vertical middle of row 1.
        const QPoint pressed(list->columnViewportPosition(1) + pressedAt,
                             list->rowViewportPosition(1) + list->rowHeight(1) / 2);
        const QPoint released = pressed + QPoint(movedBy, 0);
        QWindow *handle = window->windowHandle();
        // Events go to the window handle, so points are mapped from the viewport to the window.
        const auto inWindow = [&](const QPoint &at) { return rows->mapTo(window, at); };
        QTest::mouseMove(handle, inWindow(pressed));
        // The cursor shape over the press point shows whether the list takes it for the boundary,
        // before any button goes down.
        QCOMPARE(rows->cursor().shape(), onBoundary ? Qt::SplitHCursor : Qt::ArrowCursor);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(pressed));
        // A move to half the distance gives the drag a step between press and release.
        QTest::mouseMove(handle, inWindow(pressed + QPoint(movedBy / 2, 0)));
        QTest::mouseMove(handle, inWindow(released));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(released));

        // The two columns always fill the row: the second is never cut off.
        QCOMPARE(list->columnWidth(0) + list->columnWidth(1), rows->width());
        // Past the right edge, the first column stops where the second is left with at least the
        // minimum. That width depends on the viewport, so only its bounds are checked.
        if (width == QStringLiteral("most")) {
            QVERIFY2(
                list->columnWidth(0) > 300 && list->columnWidth(1) >= least,
                qPrintable(
                    QStringLiteral("%1 + %2").arg(list->columnWidth(0)).arg(list->columnWidth(1))));
        } else {
            QCOMPARE(list->columnWidth(0), expected);
        }
        // A drag of the boundary selects nothing, while a press away from it selects the row.
        QCOMPARE(list->selectionModel()->hasSelection(), !onBoundary);
    }

    // The drop list, where the Tab key stops, shows a ring while it has the keyboard
    // focus, also while it is empty; the feedback list shows none.
    void focusRing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ring");
        QTest::newRow("lstDrop") << "lstDrop" << true;
        QTest::newRow("lstFeedback") << "lstFeedback" << false;
    }

    void focusRing()
    {
        QFETCH(QString, name);
        QFETCH(bool, ring);
        wMain *window = kyvtest::freshMainWindow();
        QVERIFY(window);
        // A widget reports hasFocus only while its window is active, so the window is made active
        // first.
        QVERIFY(kyvtest::makeActive(window));
        auto *list = window->findChild<QWidget *>(name);
        QVERIFY(list);
        // Focus goes to edtClearText first so the first grab shows the list without focus;
        // processEvents lets pending repaints land before the grab.
        window->edtClearText->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window->edtClearText->hasFocus());
        QCoreApplication::processEvents();
        const QImage unfocused = shownAround(list);

        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        if (ring) {
            // QTRY waits for the repaint. The change must then frame the list on all four sides
            // and leave its inside untouched.
            QTRY_VERIFY(shownAround(list) != unfocused);
            QVERIFY(differOnlyAlongTheEdge(unfocused, shownAround(list)));
        } else {
            QCoreApplication::processEvents();
            // After pending events have run, a list without a ring must look exactly as it did.
            QCOMPARE(shownAround(list), unfocused);
        }

        // Moving the focus away again must remove the ring and give back the first picture.
        window->edtClearText->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(shownAround(list), unfocused);
    }

    void showSecretMasksAndShows()
    {
        wMain *window = wMain::instance();
        window->edtSecret->setText(QStringLiteral("tiger lily"));
        // Each click toggles the check box and, through it, the echo mode; the text survives both
        // toggles.
        window->chkShowSecret->click();
        QCOMPARE(window->edtSecret->echoMode(), QLineEdit::Normal);
        window->chkShowSecret->click();
        QCOMPARE(window->edtSecret->echoMode(), QLineEdit::Password);
        QCOMPARE(window->edtSecret->text(), QStringLiteral("tiger lily"));
    }

    void secretTakesSixteenCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // A character outside the basic plane, two UTF-16 units long, so 16 of them are 32 units
        // yet count as 16 characters.
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        // 20 letters are cut to the first 16.
        QTest::newRow("letters") << QStringLiteral("abcdefghijklmnopqrst")
                                 << QStringLiteral("abcdefghijklmnop");
        QTest::newRow("outside the basic plane") << face.repeated(20) << face.repeated(16);
        QTest::newRow("short") << QStringLiteral("abc") << QStringLiteral("abc");
    }

    void secretTakesSixteenCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        wMain *window = wMain::instance();
        window->edtSecret->clear();
        // Typed key by key, the 17th character and those after it are refused.
        type(window->edtSecret, typed);
        QCOMPARE(window->edtSecret->text(), kept);
        // Pasted text is cut to what fits.
        window->edtSecret->clear();
        // insert adds the whole text at once, and it is cut to the same first 16 characters that
        // typing keeps.
        window->edtSecret->insert(typed);
        QCOMPARE(window->edtSecret->text(), kept);
    }

    void typingPastTheLimitIsRefused()
    {
        wMain *window = wMain::instance();
        window->edtSecret->setText(QStringLiteral("abcdefghijklmnop"));
        // The field is full at 16, so typing in the middle inserts nothing and leaves the cursor
        // where it was. The limit works by refusing input, not by dropping characters off the end.
        window->edtSecret->setCursorPosition(3);
        QTest::keyClicks(window->edtSecret, QStringLiteral("XY"));
        QCOMPARE(window->edtSecret->text(), QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(window->edtSecret->cursorPosition(), 3);
    }

    void characterCountFollowsTheClearText()
    {
        wMain *window = wMain::instance();
        window->edtClearText->clear();
        QCOMPARE(window->edtCharCount->text(), QStringLiteral("0"));
        window->edtClearText->setFocus();
        QTest::keyClicks(window->edtClearText, QStringLiteral("ab"));
        QCOMPARE(window->edtCharCount->text(), QStringLiteral("2"));
        // Return adds a line break, which counts as one character.
        QTest::keyClick(window->edtClearText, Qt::Key_Return);
        QCOMPARE(window->edtCharCount->text(), QStringLiteral("3"));
        // The count is of characters, not of UTF-8 bytes.
        window->edtClearText->setPlainText(QString::fromUtf8("\xC3\xA9\xC3\xA0\xC3\xBC"));
        QCOMPARE(window->edtCharCount->text(), QStringLiteral("3"));
        // A character outside the basic plane counts once here, as it does on the secret field.
        window->edtClearText->setPlainText(QString::fromUtf8("\xF0\x9F\x94\x92 key"));
        QCOMPARE(window->edtCharCount->text(), QStringLiteral("5"));
    }

    void contextualClickPopsUpTheEditMenu_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::newRow("cipher pane") << "edtCipherText";
        QTest::newRow("clear pane") << "edtClearText";
    }

    void contextualClickPopsUpTheEditMenu()
    {
        QFETCH(QString, pane);
        wMain *window = reopen();
        QVERIFY(window);
        QVERIFY(kyvtest::makeActive(window));
        auto *edit = window->findChild<QPlainTextEdit *>(pane);
        QVERIFY(edit);
        QMenu *editMenu = mMenu::instance()->menu(QStringLiteral("EditMenu"));
        // The point 20, 20 inside the pane's viewport, mapped to window coordinates for the window
        // handle.
        const QPoint inside = edit->viewport()->mapTo(window, QPoint(20, 20));

        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inside);
        QVERIFY(!editMenu->isVisible());

        // The pane is given text so that Select All has something to select.
        edit->setPlainText(QStringLiteral("some text"));
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inside);
        QTRY_VERIFY(editMenu->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
        // Its entries act on the pane it was popped up on.
        mMenu::instance()->item(QStringLiteral("EditSelectAll"))->trigger();
        editMenu->close();
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("some text"));

        // The pane's own handler pops it up as the click does.
        if (pane == QStringLiteral("edtCipherText"))
            window->edtCipherText_MouseDown(5, 5);
        else
            window->edtClearText_MouseDown(5, 5);
        // The handlers are called directly with 5, 5, with no mouse event behind them.
        QTRY_VERIFY(editMenu->isVisible());
        editMenu->close();
    }

    void linuxLayoutVariant()
    {
        // The code is set before reopen, so the new window is built under it.
        mCodeBaseGlv::SETpPlatform(QStringLiteral("L"));
        wMain *window = reopen({500, 840, 200, 200, 50});
        QVERIFY(window);
        QVERIFY(!window->slideTransparency->isVisible());
        QCOMPARE(window->stt1->text(), QStringLiteral("Key:"));
        QCOMPARE(window->stt2->text(), QStringLiteral("Chars:"));
        // The check box loses its visible label but keeps "Show" as its accessible name.
        QCOMPARE(window->chkShowSecret->text(), QString());
        QCOMPARE(window->chkShowSecret->accessibleName(), QStringLiteral("Show"));
        // The slider is hidden, yet a saved 50 still sets the opacity to 0.5.
        QVERIFY(qAbs(window->windowOpacity() - 0.5) < 0.01);
        // Only those change.
        QCOMPARE(window->grpCipher->title(), QStringLiteral("Cipher Text"));
        QVERIFY(window->chkShowSecret->isVisible());
    }

    // Only an exact upper-case "L" changes the layout; lower case, another code or an empty one
    // keep it.
    void otherPlatformCodesKeepTheLayout_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("Mac OS X build") << "M";
        QTest::newRow("lower case l") << "l";
        QTest::newRow("not set") << "";
    }

    void otherPlatformCodesKeepTheLayout()
    {
        QFETCH(QString, platform);
        mCodeBaseGlv::SETpPlatform(platform);
        wMain *window = reopen();
        QVERIFY(window);
        QVERIFY(window->slideTransparency->isVisible());
        QCOMPARE(window->stt1->text(), QStringLiteral("Shared Secret"));
    }

    void toolbarAndMenuReachTheirCommands()
    {
        mCodeBaseGlv::SETpPlatform(QStringLiteral("M"));
        wMain *window = reopen();
        QVERIFY(window);
        // Collects the mailto URLs that are opened while it exists.
        kyvtest::UrlRecorder mail(QStringLiteral("mailto"));
        QTest::mouseClick(window->tbMain1->widgetForAction(window->tbMain1->tooSupport),
                          Qt::LeftButton);
        mMenu::instance()->item(QStringLiteral("HelpSendFeedback"))->trigger();
        QCOMPARE(mail.urls.size(), 2);
        // The toolbar's support button and the menu's feedback item lead to two different
        // addresses, told apart by what comes before the "@".
        QVERIFY(mail.urls.at(0).toString().contains(QStringLiteral("-support@")));
        QVERIFY(mail.urls.at(1).toString().contains(QStringLiteral("-feedback@")));

        // A closed window answers the menu no more, and a new one answers it once.
        window->close();
        // With the window closed, the menu item reaches no window, so the count stays at 2.
        mMenu::instance()->item(QStringLiteral("HelpSendFeedback"))->trigger();
        QCOMPARE(mail.urls.size(), 2);
        QVERIFY(reopen());
        mMenu::instance()->item(QStringLiteral("HelpSendFeedback"))->trigger();
        // The reopened window answers once, giving 3 rather than 4, so the closed window no longer
        // responds.
        QCOMPARE(mail.urls.size(), 3);
    }

    void oneOpenWindowAtATime()
    {
        QPointer<wMain> window = wMain::instance();
        QCOMPARE(wMain::instance(), window.data());
        // Hiding does not end the instance: instance() still returns the hidden window.
        window->hide();
        QCOMPARE(wMain::instance(), window.data());
        QVERIFY(!window->isVisible());
        window->show();
        // Closing is what ends it. instance() right after builds a new window while the old one
        // may still exist, and QTRY waits for the QPointer to go null.
        window->close();
        wMain *next = wMain::instance();
        QVERIFY(next != window.data());
        QTRY_VERIFY(!window);
        QCOMPARE(wMain::instance(), next);
    }

    // The switches decide, at each opening, whether the welcome is spoken and whether
    // the silent update check runs (which shows only an offer of a newer version).
    void openingFollowsTheSwitches_data()
    {
        QTest::addColumn<QString>("useSpeech");
        QTest::addColumn<QString>("updateAtStartup");
        QTest::newRow("both on") << QStringLiteral("TRUE") << QStringLiteral("TRUE");
        QTest::newRow("both off") << QStringLiteral("FALSE") << QStringLiteral("FALSE");
        QTest::newRow("speech only") << QStringLiteral("TRUE") << QStringLiteral("FALSE");
        QTest::newRow("lower case counts as off")
            << QStringLiteral("true") << QStringLiteral("true");
    }

    void openingFollowsTheSwitches()
    {
        QFETCH(QString, useSpeech);
        QFETCH(QString, updateAtStartup);
        // The window reopened below is opened first with the switches cleared, so that
        // only its reopening follows them.
        QVERIFY(wMain::instance());
        // A local HTTP server serves, at the update page path, a page offering a newer version.
        // The base address is pointed at it, and the guard puts back the address and the general
        // settings afterwards.
        kyvtest::LocalHttpServer server;
        server.serve(kyvtest::updatePagePath(), 200,
                     kyvtest::updatePage(kyvtest::newerVersion(),
                                         server.url(QStringLiteral("/next.zip"))));
        cAutoUpdate::sSetBaseAddress(server.url(QStringLiteral("/autoupdate/")));
        auto restore = qScopeGuard([] {
            cAutoUpdate::sSetBaseAddress(QString());
            mGeneralSettings::resetAll();
        });
        kyvtest::dialogs().nextMessageAnswers = {false}; // the offer is declined
        // The switches are passed as strings. Only an exact upper-case "TRUE" counts as on, as the
        // lower-case row shows.
        mGeneralSettings::sSavePrefs(updateAtStartup, useSpeech);
        kyvtest::RecordingSpeech speech;

        QVERIFY(reopen());
        const bool speaks = useSpeech == QLatin1String("TRUE");
        const bool checks = updateAtStartup == QLatin1String("TRUE");
        // An empty list is expected when speech is off, so the welcome is the only thing spoken at
        // opening.
        QCOMPARE(speech.settled(),
                 speaks ? QStringList{QStringLiteral("Welcome to Kyvan Decrypt")} : QStringList());
        QCOMPARE(server.hasRequested(kyvtest::updatePagePath()), checks);
        // When the check runs, one box appears, the declined offer. cleanup requires an empty
        // list, hence the clear at the end.
        QCOMPARE(kyvtest::dialogs().messages.size(), checks ? 1 : 0);
        if (checks)
            QVERIFY(kyvtest::dialogs().messages.first().headline.startsWith(
                QStringLiteral("Version Available:  ")));
        kyvtest::dialogs().clear();
    }

    void closingSavesTheGeometryUnderItsName()
    {
        wMain *window = reopen();
        QVERIFY(window);
        // The content area is placed, not the frame: 1000 x 600 at 210, 230 is what gets saved and
        // what comes back.
        WindowContent::setGeometry(window, QRect(210, 230, 1000, 600));
        QTRY_COMPARE(window->centralWidget()->size(), QSize(1000, 600));
        window->slideTransparency->setValue(70);
        window->close();
        // Closing writes the settings, and sLoadPrefs reads them back, so the values below are the
        // ones that were written.
        mScreenSettings::sLoadPrefs();
        QCOMPARE(mScreenSettings::GETpWinHeight(), 600);
        QCOMPARE(mScreenSettings::GETpWinWidth(), 1000);
        QCOMPARE(mScreenSettings::GETpWinLeft(), 210);
        QCOMPARE(mScreenSettings::GETpWinTop(), 230);
        QCOMPARE(mScreenSettings::GETpWinTransp(), 70);

        // And the next window opens where this one was.
        window = wMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(WindowContent::geometry(window), QRect(210, 230, 1000, 600));
        QCOMPARE(window->slideTransparency->value(), 70);
    }

    // The window flips to the left for one second while still on screen, then the program ends.
    void closingFlipsThenEndsTheProgram()
    {
        wMain *window = reopen();
        QVERIFY(window);
        // The server grants what is asked of it and notes each request along with the calls made
        // on it.
        kyvtest::NotingWindowServer server;
        server.grant = true;
        QVERIFY2(closingEndsTheProgram(window), "the program went on after its main window closed");
        // The one request is for the closing window while it is still visible, and the log shows
        // it invoked, waited on and released, in that order.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().type, 9);
        QCOMPARE(server.requests.first().option, 1);
        QCOMPARE(server.requests.first().window, window);
        QVERIFY(server.requests.first().windowVisible);
        QCOMPARE(server.log, (QStringList{QStringLiteral("invoke 1"), QStringLiteral("wait 1"),
                                          QStringLiteral("release")}));
    }

    // A closing whose save fails still ends the program, after the box that reports it;
    // a file that could not be written in full keeps its old contents.
    void failedSaveOnClosingStillEndsTheProgram_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the settings file is a folder")
            << QStringLiteral("folder") << QStringLiteral("CANNOT CREATE");
        QTest::newRow("start-up left no file name")
            << QStringLiteral("no name") << QStringLiteral("NO SETTINGS FILE");
        QTest::newRow("the disk is full")
            << QStringLiteral("full disk")
            << QStringLiteral("CANNOT WRITE %1: NO SPACE LEFT ON DEVICE");
        QTest::newRow("file size limit") << QStringLiteral("file size limit")
                                         << QStringLiteral("CANNOT WRITE %1: FILE TOO LARGE");
    }

    void failedSaveOnClosingStillEndsTheProgram()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // Opened as height 612, width 1040, left -12, top 33, transparency 90. reopen writes
        // these, so the settings file exists and has more than 100 bytes to compare against after
        // the failure.
        wMain *window = reopen({612, 1040, -12, 33, 90});
        QVERIFY(window);
        const QString file = mCodeBaseGlv::GETpScreenSettingsFileName();
        const QByteArray old = kyvtest::readFile(file);
        QVERIFY(old.size() > 100);
        const QString folder = QFileInfo(file).path();
        // The folder's entries are noted to show later that a failed write leaves no extra file
        // behind.
        const QStringList entries = kyvtest::entries(folder);
        std::optional<kyvtest::FailingWrites> failing;
        // Both of these faults put a folder where the file was; for "no name" the file name is
        // also cleared below.
        if (fault == QStringLiteral("folder") || fault == QStringLiteral("no name")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkpath(file));
        } else {
            // The write faults make writes fail with the chosen error while failing is alive;
            // reset below ends that.
            failing.emplace(fault == QStringLiteral("full disk")
                                ? kyvtest::WriteFault::FullDisk
                                : kyvtest::WriteFault::FileSizeLimit,
                            40);
            QVERIFY(failing->active());
            // The reported reason names the file in upper case.
            reason = reason.arg(file.toUpper());
        }
        // Removes the folder put in the file's place, so later cases can write the settings again.
        const auto restore = qScopeGuard([file] { QDir(file).removeRecursively(); });
        if (fault == QStringLiteral("no name"))
            mCodeBaseGlv::SETpScreenSettingsFileName(QString());
        int boxesAtTheEnd = -1;
        // aboutToQuit fires as the program ends, so the count taken there shows the box came
        // before the end, not after it.
        const auto connection = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [&] {
            boxesAtTheEnd = int(kyvtest::dialogs().messages.size());
        });
        const bool ended = closingEndsTheProgram(window);
        QObject::disconnect(connection);
        // The write faults are lifted before the file is read back below.
        failing.reset();
        const QStringList shown = kyvtest::dialogs().explanations();
        kyvtest::dialogs().clear();
        QVERIFY2(ended, "the program went on after its main window closed");
        QCOMPARE(boxesAtTheEnd, 1);
        QCOMPARE(shown.size(), 1);
        // The explanation must start with the fixed error heading and contain this fault's reason;
        // the message shows the whole text when it does not.
        QVERIFY2(shown.first().startsWith(
                     QStringLiteral("Error: 1999\nAn Unhandled Exception Occurred ...\n"))
                     && shown.first().contains(reason),
                 qPrintable(shown.first()));
        // For the write faults, the file keeps its old contents and no stray file is left in the
        // folder.
        if (fault == QStringLiteral("full disk") || fault == QStringLiteral("file size limit")) {
            QCOMPARE(kyvtest::readFile(file), old);
            QCOMPARE(kyvtest::entries(folder), entries);
        }
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
KYV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

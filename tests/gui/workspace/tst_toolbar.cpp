/*
 * GUI tests for the main toolbar tbMain and the help window's toolbar. They cover item order,
 * captions, tips, pictures, the blank gaps, the click signal, the absence of context menus and
 * fixed placement. Before each case, init copies the shipped PNG files into a new temporary folder
 * and points Pictures at it, so a case can delete a picture without touching the source tree.
 * After each case, cleanup closes any popup left open, resets Pictures and deletes the folder. The
 * helpers shownWindow, iconImage/pictureImage and blank supply the windows and the pixel
 * comparisons the cases rely on.
 */
#include "ContextClick.h"
#include "OnScreen.h"
#include "TestMain.h"
#include "Workspace.h"

#include "info/tbHelp.h"
#include "info/wHelp.h"
#include "shell/StartupSteps.h"
#include "workspace/Pictures.h"
#include "workspace/tbMain.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

QImage iconImage(const QAction *item)
{
    // Renders at 32x32 logical pixels with a device pixel ratio of 2.0. Both helpers convert to
    // ARGB32, so icon and picture are compared pixel by pixel in one format.
    return item->icon().pixmap(QSize(32, 32), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage pictureImage(const QPixmap *picture)
{
    return picture->toImage().convertToFormat(QImage::Format_ARGB32);
}

// The window of that name, shown, or nullptr.
QMainWindow *shownWindow(const QString &name)
{
    // Any name other than "wMain" yields the help window's instance.
    QMainWindow *window = name == QStringLiteral("wMain")
                              ? static_cast<QMainWindow *>(kyvtest::freshMainWindow())
                              : wHelp::instance();
    if (!window)
        return nullptr;
    window->show();
    // Returns nullptr when the window is not exposed in time, so the caller's QVERIFY fails before
    // it grabs or clicks anything.
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// True when every row of pixels is one colour: no line across, no drawing in it.
bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Starts at x = 1 and compares each pixel with column 0 of its own row. Rows may differ
        // from one another, so a plain background shaded from top to bottom still counts as blank.
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, y))
                return false;
        }
    }
    // A null image has no rows and passes both loops, so it is ruled out here.
    return !image.isNull();
}

} // namespace

// Every case reads the pictures afresh, from a folder of its own.
class TestToolbar : public QObject
{
    Q_OBJECT

private:
    // Owned per case; resetting it in cleanup deletes the folder together with the copied
    // pictures.
    std::unique_ptr<QTemporaryDir> resources_;

private slots:
    void initTestCase()
    {
        // Closing the windows writes the screen settings: give them their place.
        mCodebaseStd::sSetFileNameConstants();
    }

    void init()
    {
        // A new empty folder, so QFile::copy never meets an existing file.
        resources_ = std::make_unique<QTemporaryDir>();
        QVERIFY(resources_->isValid());
        const QDir shipped(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        // Only *.png files are copied, and any failed copy stops the case.
        for (const QString &file : shipped.entryList({QStringLiteral("*.png")}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(file), resources_->filePath(file)));
        Pictures::setResourcesFolder(resources_->path());
    }

    void cleanup()
    {
        // Closes a popup that an earlier check may have left open, so
        // rightClickOnTheBarsShowsNothing starts from no active popup.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        Pictures::reset();
        resources_.reset();
    }

    void missingPictureLeavesTheCaptionAlone()
    {
        // Both the picture and its mask are removed.
        const QStringList printer = {QStringLiteral("printer.png"),
                                     QStringLiteral("printerMask.png")};
        for (const QString &file : printer)
            QVERIFY(QFile::remove(resources_->filePath(file)));
        tbMain bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The item stays on the bar, still 9 actions, even without its picture.
        QCOMPARE(bar.actions().size(), 9);
        QVERIFY(bar.tooPrint->icon().isNull());
        auto *print = qobject_cast<QToolButton *>(bar.widgetForAction(bar.tooPrint));
        QVERIFY(print);
        QVERIFY(print->isVisible());
        QCOMPARE(print->text(), QStringLiteral("Print"));
        // The other items still find their pictures.
        QVERIFY(!bar.tooSpeak->icon().isNull());

        // Put back, the picture is found by the next toolbar; this one keeps its caption.
        const QDir shipped(QStringLiteral(KYV_SOURCE_DIR "/resources"));
        for (const QString &file : printer)
            QVERIFY(QFile::copy(shipped.filePath(file), resources_->filePath(file)));
        tbMain later;
        // The next bar built loads the restored picture, while the first keeps its null icon.
        // Pictures are read when a bar is built, not afterwards.
        QVERIFY(!later.tooPrint->icon().isNull());
        QVERIFY(bar.tooPrint->icon().isNull());
    }

    void itemsInTheirOrder_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("helpTag");
        QTest::addColumn<bool>("gap");
        QTest::addColumn<bool>("enabled");
        // The action name also serves as the row's tag.
        const auto row = [](int position, const char *name, const char *caption,
                            const char *helpTag, bool gap, bool enabled) {
            QTest::newRow(name) << position << QString::fromUtf8(name) << QString::fromUtf8(caption)
                                << QString::fromUtf8(helpTag) << gap << enabled;
        };
        row(0, "tooOpen", "Open", "Open an Encrypted File", false, true);
        // A gap carries the caption "Untitled" and no tip.
        row(1, "space1", "Untitled", "", true, true);
        row(2, "tooDecrypt", "Decrypt", "Decrypt the Cipher Text", false, true);
        row(3, "tooDecryptB", "Decrypt File", "Decrypt a File", false, true);
        // The second gap is disabled, unlike the first.
        row(4, "space2", "Untitled", "", true, false);
        row(5, "tooSpeak", "Speak", "Read the Clear Text Aloud", false, true);
        row(6, "tooPrint", "Print", "Print the Clear Text", false, true);
        row(7, "tooHelp", "Help", "KyvCipher Help", false, true);
        row(8, "tooSupport", "Support", "Email Support", false, true);
    }

    void itemsInTheirOrder()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, helpTag);
        QFETCH(bool, gap);
        QFETCH(bool, enabled);
        tbMain bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // value() gives nullptr past the end, so a short bar fails the QVERIFY instead of
        // crashing.
        QAction *item = bar.actions().value(position);
        QVERIFY(item);
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->isEnabled(), enabled);
        QWidget *shown = bar.widgetForAction(item);
        QVERIFY(shown);
        if (gap) {
            // A gap: no button, no picture, no tip.
            QVERIFY(!qobject_cast<QToolButton *>(shown));
            QVERIFY(item->icon().isNull());
            QCOMPARE(shown->toolTip(), QString());
        } else {
            auto *button = qobject_cast<QToolButton *>(shown);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->toolTip(), helpTag);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QVERIFY(!item->icon().isNull());
        }
    }

    // The gaps between groups of buttons, on both bars, are blank space of one width.
    void gapsAreBlank_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("gap");
        QTest::newRow("wMain, space1") << "wMain"
                                       << "space1";
        QTest::newRow("wMain, space2") << "wMain"
                                       << "space2";
        QTest::newRow("wHelp, ToolItem1") << "wHelp"
                                          << "ToolItem1";
    }

    void gapsAreBlank()
    {
        QFETCH(QString, window);
        QFETCH(QString, gap);
        // A main window is made even in the wHelp row, because every gap is measured against
        // space1 of the main bar.
        wMain *main = kyvtest::freshMainWindow();
        QVERIFY(main);
        auto *mainBar = main->findChild<tbMain *>();
        QVERIFY(mainBar);
        QMainWindow *shown = shownWindow(window);
        QVERIFY(shown);
        auto *bar = shown->findChild<QToolBar *>();
        QVERIFY(bar);
        auto *item = bar->findChild<QAction *>(gap);
        QVERIFY(item);
        QWidget *space = bar->widgetForAction(item);
        QVERIFY(space && space->isVisible());
        QVERIFY(!qobject_cast<QToolButton *>(space));
        // QTRY_VERIFY retries, since painting can arrive after the window is exposed.
        QTRY_VERIFY(blank(kyvtest::onScreen(space)));
        // All gaps, on either bar, share the width of space1.
        QCOMPARE(space->width(), mainBar->widgetForAction(mainBar->space1)->width());
    }

    void iconsComeFromTheSharedPictures()
    {
        tbMain bar;
        QCOMPARE(iconImage(bar.tooDecrypt), iconImage(bar.tooDecryptB));
        QCOMPARE(iconImage(bar.tooDecrypt), pictureImage(Pictures::unlock()));
        QCOMPARE(iconImage(bar.tooOpen), pictureImage(Pictures::openfile()));
        QCOMPARE(iconImage(bar.tooSpeak), pictureImage(Pictures::speaker()));
        QCOMPARE(iconImage(bar.tooHelp), pictureImage(Pictures::help()));
        QCOMPARE(iconImage(bar.tooSupport), pictureImage(Pictures::support()));
        QVERIFY(iconImage(bar.tooOpen) != iconImage(bar.tooHelp));
    }

    void clickReportsTheItem()
    {
        tbMain bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy clicked(&bar, &tbMain::Action);
        // A click on the help button emits Action once, carrying that QAction.
        QTest::mouseClick(bar.widgetForAction(bar.tooHelp), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().value<QAction *>(), bar.tooHelp);
        // A click on a gap emits nothing, so the count stays 1.
        QTest::mouseClick(bar.widgetForAction(bar.space1), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }

    // No control of the program hides a toolbar: a right-click on the menu bar or
    // a toolbar (empty part, button or gap) shows no menu, and the bar stays.
    void rightClickOnTheBarsShowsNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("place");
        // Three places on each of the two windows, plus one gap row for wMain only: 7 rows in all.
        for (const char *window : {"wMain", "wHelp"}) {
            for (const char *place : {"menu bar", "toolbar", "first tool item"})
                QTest::addRow("%s, %s", window, place)
                    << QString::fromUtf8(window) << QString::fromUtf8(place);
        }
        QTest::newRow("wMain, gap") << QStringLiteral("wMain") << QStringLiteral("gap");
    }

    void rightClickOnTheBarsShowsNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, place);
        QMainWindow *shown = shownWindow(window);
        QVERIFY(shown);
        auto *bar = shown->findChild<QToolBar *>();
        QVERIFY(bar);
        QWidget *target = nullptr;
        // The "gap" place falls through to the last branch, which only a tbMain bar satisfies.
        // Otherwise target stays null and the QVERIFY below fails.
        if (place == QStringLiteral("menu bar"))
            target = shown->menuBar();
        else if (place == QStringLiteral("toolbar"))
            target = bar;
        else if (place == QStringLiteral("first tool item"))
            target = bar->widgetForAction(bar->actions().constFirst());
        else if (auto *mainBar = qobject_cast<tbMain *>(bar))
            target = mainBar->widgetForAction(mainBar->space1);
        QVERIFY(target && target->isVisible());
        // The empty right end of a bar, the middle of an item.
        const QPoint at = target == bar || target == shown->menuBar()
                              ? QPoint(target->width() - 4, target->height() / 2)
                              : target->rect().center();
        kyvtest::contextClick(target, at);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The bar is still visible after the right-click.
        QVERIFY(bar->isVisible());
    }

    void toolbarsStayWhereTheWindowPutsThem()
    {
        tbMain main;
        tbHelp help;
        // The same two checks are run on both toolbar types.
        for (QToolBar *bar : {static_cast<QToolBar *>(&main), static_cast<QToolBar *>(&help)}) {
            QVERIFY(!bar->isMovable());
            QVERIFY(!bar->isFloatable());
        }
    }
};

KYV_TEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"

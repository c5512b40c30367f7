/*
 * Checks the program's single shared menu bar: its five menus and their entries in order, how
 * separators are drawn, lookup of menus and items by object name, sharing across windows, and the
 * Edit entries acting on whichever widget has focus. Every test reaches the bar through
 * mMenu::instance() and fires entries by object name through trigger(). The edit tests first make
 * their window active and wait for focus, because the entries act on the focused widget. QTest
 * runs the slots in declaration order, so the quit test comes last: it closes the main window that
 * the earlier window test reads.
 */
#include "ActiveWindow.h"
#include "TestMain.h"

#include "shell/StartupSteps.h"
#include "workspace/mMenu.h"
#include "workspace/wMain.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>

namespace {

// One expected entry: object name, caption with its & mnemonic marker, and shortcut in portable
// text; an empty shortcut string gives an empty QKeySequence, meaning no shortcut.
struct Expected
{
    const char *name;
    const char *caption;
    const char *shortcut;
};

// The bar as the user sees it: each menu with its entries from top to bottom.
const QList<QPair<Expected, QList<Expected>>> expectedBar = {
    {{"FileMenu", "&File", ""},
     {{"FileCheckForUpdates", "Check For Updates ...", ""},
      {"FileOpen", "Open Encrypted File", ""},
      {"FileSave", "Save Encrypted File", ""},
      {"UntitledSeparator1", "-", ""},
      {"FileSpeakClearText", "Speak Clear Text", ""},
      {"FilePrintClearText", "Print Clear Text", ""},
      {"UntitledSeparator2", "-", ""},
      {"FileQuit", "&Quit", "Ctrl+Q"}}},
    {{"EditMenu", "&Edit", ""},
     {{"EditUndo", "&Undo", "Ctrl+Z"},
      {"UntitledMenu1", "-", ""},
      {"EditCut", "Cu&t", "Ctrl+X"},
      {"EditCopy", "&Copy", "Ctrl+C"},
      {"EditPaste", "&Paste", "Ctrl+V"},
      {"EditClear", "&Delete", ""},
      {"UntitledMenu0", "-", ""},
      {"EditSelectAll", "Select &All", "Ctrl+A"}}},
    {{"SendMenu", "Send", ""},
     {{"SendCopytoEmail", "Copy to Email", ""}, {"SendCopytoClipboard", "Copy to Clipboard", ""}}},
    {{"EncryptionMenu", "Encryption", ""},
     {{"EncryptionDecrypttheCipherText", "Decrypt the Cipher Text", ""},
      {"EncryptionDecryptaBinaryFile", "Decrypt a File", ""},
      {"UntitledSeparator3", "-", ""},
      {"EncryptionEncrypttheClearText", "Encrypt the Clear Text", ""},
      {"EncryptionEncryptaBinaryFile", "Encrypt a File", ""}}},
    {{"HelpMenu", "Help", ""},
     {{"HelpAboutCipher", "About KyvDecrypt", ""},
      {"OruPreferences", "Preferences", ""},
      {"HelpSendFeedback", "Send Feedback", ""},
      {"UntitledSeparator", "-", ""},
      {"HelpVisitOurWebsite", "Visit Our Website", ""},
      {"UntitledSeparator0", "-", ""},
      {"HelpKyvDecryptHelp", "KyvDecrypt Help", ""}}},
};

// Turns the C literals of expectedBar into QString for comparison with Qt's object names and
// captions.
QString text(const char *value)
{
    return QString::fromUtf8(value);
}

// A missing name fails the test through QVERIFY, which returns from this helper only, so the
// calling test keeps running to its next check.
void trigger(const char *name)
{
    QAction *action = mMenu::instance()->item(text(name));
    QVERIFY(action);
    action->trigger();
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    // Closing the main window writes the screen settings: give them their place.
    void initTestCase() { mCodebaseStd::sSetFileNameConstants(); }

    // Comparing two calls to instance() checks that it hands back the same object rather than
    // building a new bar.
    void oneMenuBarForTheWholeProgram()
    {
        // The application object made it at start-up.
        mMenu *menu = mMenu::instance();
        QVERIFY(menu);
        QCOMPARE(mMenu::instance(), menu);
        QCOMPARE(menu->menus().size(), 5);
    }

    // Walks expectedBar in step with the real menus, index by index, so a reordered, inserted or
    // renamed entry fails at its own position. Every entry must also be enabled, not checkable and
    // without an icon.
    void menusAndEntriesInTheirOrder()
    {
        const QList<QMenu *> menus = mMenu::instance()->menus();
        QCOMPARE(menus.size(), expectedBar.size());
        for (qsizetype m = 0; m < menus.size(); ++m) {
            const auto &[title, entries] = expectedBar.at(m);
            QCOMPARE(menus.at(m)->objectName(), text(title.name));
            QCOMPARE(menus.at(m)->title(), text(title.caption));
            const QList<QAction *> actions = menus.at(m)->actions();
            QCOMPARE(actions.size(), entries.size());
            for (qsizetype e = 0; e < actions.size(); ++e) {
                const Expected &entry = entries.at(e);
                QAction *action = actions.at(e);
                QCOMPARE(action->objectName(), text(entry.name));
                // A caption of "-" makes a separator line, which shows no text.
                const bool separator = qstrcmp(entry.caption, "-") == 0;
                QCOMPARE(action->isSeparator(), separator);
                QCOMPARE(action->text(), separator ? QString() : text(entry.caption));
                // QKeySequence built from an empty string is the empty sequence, so an entry
                // listed without a shortcut must have none at all.
                QCOMPARE(action->shortcut(), QKeySequence(text(entry.shortcut)));
                QVERIFY(action->isEnabled());
                QVERIFY(!action->isCheckable());
                QVERIFY(action->icon().isNull());
            }
        }
    }

    // A separator looks like the one Qt draws for QMenu::addSeparator(): a
    // line, no caption, no more room than a line takes.
    void separatorsAreLinesAndNothingElse()
    {
        // For each menu, builds a plain QMenu with the same captions and shortcuts but Qt's own
        // separators, then compares each item's rectangle and the final pixels. A separator with
        // extra height or drawn text would shift later rectangles or change the image.
        for (QMenu *menu : mMenu::instance()->menus()) {
            QMenu plain;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    plain.addSeparator();
                else
                    plain.addAction(action->text())->setShortcut(action->shortcut());
            }
            const QList<QAction *> entries = menu->actions();
            const QList<QAction *> plainEntries = plain.actions();
            for (qsizetype i = 0; i < entries.size(); ++i)
                QCOMPARE(menu->actionGeometry(entries.at(i)),
                         plain.actionGeometry(plainEntries.at(i)));
            // Both menus get their size hint before grabbing, so the two images are the same size
            // and come from the same layout.
            menu->resize(menu->sizeHint());
            plain.resize(plain.sizeHint());
            QCOMPARE(menu->grab().toImage(), plain.grab().toImage());
        }
    }

    // Asks the bar for every name in expectedBar. item() must also accept a menu's name and return
    // that menu's menuAction.
    void everyNameFindsExactlyOneItem()
    {
        mMenu *bar = mMenu::instance();
        QSet<QAction *> found;
        int names = 0;
        for (const auto &[title, entries] : expectedBar) {
            QMenu *menu = bar->menu(text(title.name));
            QVERIFY(menu);
            QCOMPARE(bar->item(text(title.name)), menu->menuAction());
            found.insert(menu->menuAction());
            ++names;
            for (const Expected &entry : entries) {
                QAction *item = bar->item(text(entry.name));
                QVERIFY2(item, entry.name);
                QCOMPARE(item->objectName(), text(entry.name));
                found.insert(item);
                ++names;
            }
        }
        // Count: 5 menus plus 8 + 8 + 2 + 5 + 7 entries gives 35 names. A set of 35 actions proves
        // that no two names resolve to the same action.
        QCOMPARE(names, 35);
        QCOMPARE(found.size(), 35);
        // Lookup is case-sensitive, and menu() finds only menus, never plain entries.
        QVERIFY(!bar->item(QStringLiteral("editmenu")));
        QVERIFY(!bar->menu(QStringLiteral("FileOpen")));
    }

    // Filling a second window's bar must add the very same QAction objects, so both windows share
    // enabled state and triggers. Index 1 is the Edit menu, with 8 entries.
    void twoWindowsShowTheSameMenusAndActions()
    {
        wMain *main = wMain::instance();
        QMainWindow other;
        mMenu::instance()->fillMenuBar(other.menuBar());

        const QList<QAction *> mainMenus = main->menuBar()->actions();
        QCOMPARE(mainMenus.size(), 5);
        QCOMPARE(other.menuBar()->actions(), mainMenus);
        for (QAction *menuAction : mainMenus)
            QCOMPARE(menuAction->menu(), mMenu::instance()->menu(menuAction->objectName()));
        QCOMPARE(mainMenus.at(1)->menu()->actions().size(), 8);
        QCOMPARE(mainMenus.at(1)->menu(), mMenu::instance()->menu(QStringLiteral("EditMenu")));
    }

    // Two fields in one window show that the entries act only on the focused field; the other
    // keeps "untouched".
    void editEntriesWorkOnTheFocusedLineField()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        // Focus follows window activation, which arrives asynchronously. QTRY_COMPARE polls until
        // the field actually has it.
        QVERIFY(kyvtest::makeActive(&window));
        other->setText(QStringLiteral("untouched"));
        field->setText(QStringLiteral("cipher text"));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);

        trigger("EditSelectAll");
        QCOMPARE(field->selectedText(), QStringLiteral("cipher text"));
        trigger("EditCut");
        QCOMPARE(field->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cipher text"));
        trigger("EditPaste");
        trigger("EditPaste");
        QCOMPARE(field->text(), QStringLiteral("cipher textcipher text"));
        // Only the second paste is undone: 22 characters back to the 11 of "cipher text".
        trigger("EditUndo");
        QCOMPARE(field->text(), QStringLiteral("cipher text"));

        // Delete takes the selection away, and nothing when there is none.
        field->setSelection(0, 7);
        trigger("EditClear");
        QCOMPARE(field->text(), QStringLiteral("text"));
        field->setCursorPosition(0);
        trigger("EditClear");
        QCOMPARE(field->text(), QStringLiteral("text"));
        // Copy with no selection leaves the clipboard holding what the earlier cut put there.
        trigger("EditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cipher text"));
        QCOMPARE(other->text(), QStringLiteral("untouched"));
    }

    // The same entries on a multi-line pane: Delete after Select All empties it, and one Undo
    // restores both lines.
    void editEntriesWorkOnTheFocusedPane()
    {
        QPlainTextEdit pane;
        QVERIFY(kyvtest::makeActive(&pane));
        pane.setPlainText(QStringLiteral("line one\nline two"));
        pane.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &pane);

        trigger("EditSelectAll");
        trigger("EditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line one\nline two"));
        trigger("EditClear");
        QCOMPARE(pane.toPlainText(), QString());
        trigger("EditUndo");
        QCOMPARE(pane.toPlainText(), QStringLiteral("line one\nline two"));

        // A read-only pane keeps its text when Cut is chosen on a full selection.
        pane.setReadOnly(true);
        trigger("EditSelectAll");
        trigger("EditCut");
        QCOMPARE(pane.toPlainText(), QStringLiteral("line one\nline two"));
    }

    // Qt's QLineEdit does not copy in Password echo mode. The clipboard is preset to "before" so
    // that any copy would show up.
    void maskedSecretIsNotCopied()
    {
        QLineEdit secret;
        secret.setEchoMode(QLineEdit::Password);
        QVERIFY(kyvtest::makeActive(&secret));
        secret.setText(QStringLiteral("hidden secret"));
        secret.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &secret);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        trigger("EditSelectAll");
        trigger("EditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // QPointer turns null if the window is deleted, so the check accepts either deletion or
    // hiding. instance() must afterwards no longer return the old window.
    void quitClosesTheMainWindowThroughItsClosing()
    {
        QPointer<wMain> main = wMain::instance();
        QVERIFY(main->isVisible());
        trigger("FileQuit");
        QVERIFY(!main || !main->isVisible());
        QVERIFY(wMain::instance() != main.data());
    }
};

KYV_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"

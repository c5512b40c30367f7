/*
 * Builds one menu set, shared by the program, from tables of entries in five calls. Edit entries
 * run the standard text commands on the focused field, and the quit entry closes every window and
 * ends the loop. Every other entry that is not a separator is recorded as a window command for the
 * windows to handle. Menus and their actions can be looked up by name, and the whole set is
 * deleted at aboutToQuit.
 */
#include "workspace/mMenu.h"

#include "shell/TextRule.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <initializer_list>

namespace {

// The singleton: created by instance(), deleted at aboutToQuit, and nullptr before and after.
mMenu *theMenu = nullptr;

// None marks an entry that is not an edit command.
enum class EditCommand { None, Undo, Cut, Copy, Paste, Delete, SelectAll };

// Deleting the selection: a line field's del() would also take the character after the
// cursor when nothing is selected.
void deleteSelection(QLineEdit *line)
{
    if (line->hasSelectedText())
        line->del();
}

template <typename TextEdit>
void deleteSelection(TextEdit *edit)
{
    // removeSelectedText edits the document through this copy of the cursor; setting it back moves
    // the field's own cursor and clears its selection.
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

// A read-only or disabled field is still copied from and selected, never changed.
template <typename Field>
void runEditCommand(Field *field, EditCommand command)
{
    // Checked once per command. For example, on a read-only field Paste does nothing, while Copy
    // still copies.
    const bool editable = !field->isReadOnly() && field->isEnabled();
    switch (command) {
    case EditCommand::Undo:
        if (editable)
            field->undo();
        break;
    case EditCommand::Cut:
        if (editable)
            field->cut();
        break;
    case EditCommand::Copy:
        field->copy();
        break;
    case EditCommand::Paste:
        if (editable)
            field->paste();
        break;
    case EditCommand::Delete:
        if (editable)
            deleteSelection(field);
        break;
    case EditCommand::SelectAll:
        field->selectAll();
        break;
    case EditCommand::None:
        break;
    }
}

// The standard editing commands, on whichever text field has the focus.
void editFocusedField(EditCommand command)
{
    QWidget *focused = QApplication::focusWidget();
    // Each field class needs its own cast. Any other focused widget, or no focus at all, leaves
    // the command ignored, since qobject_cast of nullptr gives nullptr.
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        runEditCommand(line, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        runEditCommand(plain, command);
    else if (auto *rich = qobject_cast<QTextEdit *>(focused))
        runEditCommand(rich, command);
}

// One entry of a menu; a caption of "-" makes a separator. Shortcuts are written
// with Ctrl, which Qt reads as the command key on macOS.
struct Entry
{
    const char *name;
    const char *caption;
    const char *shortcut = "";
    // Qt uses the special roles to move an action into the application menu on macOS.
    QAction::MenuRole role = QAction::NoRole;
    EditCommand edit = EditCommand::None;
};

// Builds a menu; the entries that a window must handle are added to windowCommands.
QMenu *buildMenu(const char *name, const char *caption, std::initializer_list<Entry> entries,
                 QStringList &windowCommands)
{
    auto *menu = new QMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    // The menu's own title action gets no role, so Qt does not relocate it by its text.
    menu->menuAction()->setMenuRole(QAction::NoRole);

    for (const Entry &entry : entries) {
        const bool separator = qstrcmp(entry.caption, "-") == 0;
        // Qt draws a separator's text as a section heading: the line takes none.
        auto *action = new QAction(separator ? QString() : QString::fromUtf8(entry.caption), menu);
        action->setObjectName(QString::fromUtf8(entry.name));
        action->setMenuRole(entry.role);
        if (separator)
            action->setSeparator(true);
        else
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        if (entry.edit != EditCommand::None) {
            const EditCommand command = entry.edit;
            // The menu is the context object, so this connection is dropped when the menu is
            // deleted.
            QObject::connect(action, &QAction::triggered, menu,
                             [command] { editFocusedField(command); });
        }
        // Separators, edit commands and quit are served here. For example, FileOpen is none of
        // these and goes into the list, while EditCopy does not.
        const bool servedHere = separator || entry.edit != EditCommand::None
                                || entry.role == QAction::QuitRole;
        if (!servedHere)
            windowCommands.append(action->objectName());
        if (entry.role == QAction::QuitRole) {
            // The ordinary way out: every window closes (the main window saves its
            // place on the way), then the event loop ends.
            QObject::connect(action, &QAction::triggered, menu, [] {
                QApplication::closeAllWindows();
                QCoreApplication::quit();
            });
        }
        menu->addAction(action);
    }
    return menu;
}

} // namespace

mMenu *mMenu::instance()
{
    if (!theMenu) {
        theMenu = new mMenu;
        // Released when the program quits, while the windows still exist.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, theMenu, [] {
            // Deleting the menu runs the destructor, which deletes the menus; clearing the pointer
            // lets a later instance() build a new set.
            delete theMenu;
            theMenu = nullptr;
        });
#ifdef Q_OS_MACOS
        // The menu bar of the application itself, shown when no window has one.
        theMenu->fillMenuBar(new QMenuBar(nullptr));
#endif
    }
    return theMenu;
}

mMenu::mMenu()
{
    setObjectName(QStringLiteral("mMenu"));
    // The menus are built in order, and their place in menus_ is their order on the menu bar.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

mMenu::~mMenu()
{
    // The menus have no parent, so they are deleted here; their actions, being children of each
    // menu, go with them.
    qDeleteAll(menus_);
}

void mMenu::Untitled0()
{
    // Only Quit is served here; every other File entry, separators aside, becomes a window
    // command.
    append(buildMenu("FileMenu", "&File",
                     {{"FileCheckForUpdates", "Check For Updates ...", "",
                       QAction::ApplicationSpecificRole},
                      {"FileOpen", "Open Encrypted File"},
                      {"FileSave", "Save Encrypted File"},
                      {"UntitledSeparator1", "-"},
                      {"FileSpeakClearText", "Speak Clear Text"},
                      {"FilePrintClearText", "Print Clear Text"},
                      {"UntitledSeparator2", "-"},
                      {"FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole}},
                     windowCommands_));
}

void mMenu::Untitled1()
{
    // Every Edit entry is either an edit command or a separator, so this menu adds no window
    // commands.
    append(buildMenu("EditMenu", "&Edit",
                     {{"EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole, EditCommand::Undo},
                      {"UntitledMenu1", "-"},
                      {"EditCut", "Cu&t", "Ctrl+X", QAction::NoRole, EditCommand::Cut},
                      {"EditCopy", "&Copy", "Ctrl+C", QAction::NoRole, EditCommand::Copy},
                      {"EditPaste", "&Paste", "Ctrl+V", QAction::NoRole, EditCommand::Paste},
                      {"EditClear", "&Delete", "", QAction::NoRole, EditCommand::Delete},
                      {"UntitledMenu0", "-"},
                      {"EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole,
                       EditCommand::SelectAll}},
                     windowCommands_));
}

void mMenu::Untitled2()
{
    append(buildMenu("SendMenu", "Send",
                     {{"SendCopytoEmail", "Copy to Email"},
                      {"SendCopytoClipboard", "Copy to Clipboard"}},
                     windowCommands_));
}

void mMenu::Untitled3()
{
    append(buildMenu("EncryptionMenu", "Encryption",
                     {{"EncryptionDecrypttheCipherText", "Decrypt the Cipher Text"},
                      {"EncryptionDecryptaBinaryFile", "Decrypt a File"},
                      {"UntitledSeparator3", "-"},
                      {"EncryptionEncrypttheClearText", "Encrypt the Clear Text"},
                      {"EncryptionEncryptaBinaryFile", "Encrypt a File"}},
                     windowCommands_));
}

void mMenu::Untitled4()
{
    // About and Preferences carry roles that Qt may relocate on macOS. They still become window
    // commands, since only quit is excluded.
    append(buildMenu("HelpMenu", "Help",
                     {{"HelpAboutCipher", "About KyvDecrypt", "", QAction::AboutRole},
                      {"OruPreferences", "Preferences", "", QAction::PreferencesRole},
                      {"HelpSendFeedback", "Send Feedback"},
                      {"UntitledSeparator", "-"},
                      {"HelpVisitOurWebsite", "Visit Our Website"},
                      {"UntitledSeparator0", "-"},
                      {"HelpKyvDecryptHelp", "KyvDecrypt Help"}},
                     windowCommands_));
}

void mMenu::append(QMenu *menu)
{
    // menus_ keeps the bar order. items_ gets each menu's own action followed by its entries, so
    // item() finds menus and entries alike.
    menus_.append(menu);
    items_.append(menu->menuAction());
    items_.append(menu->actions());
}

void mMenu::fillMenuBar(QMenuBar *bar) const
{
    // Each bar gets the menus in their built order; the menus stay owned by mMenu.
    for (QMenu *menu : menus_)
        bar->addMenu(menu);
}

QMenu *mMenu::menu(const QString &name) const
{
    for (QMenu *menu : menus_) {
        // TextRule::equals decides the match, and the first menu with that name wins.
        if (TextRule::equals(menu->objectName(), name))
            return menu;
    }
    return nullptr;
}

QStringList mMenu::windowCommands() const
{
    return windowCommands_;
}

QAction *mMenu::item(const QString &name) const
{
    // A menu's title action comes before its entries, so looking up a menu name such as FileMenu
    // returns that title action.
    for (QAction *action : items_) {
        if (TextRule::equals(action->objectName(), name))
            return action;
    }
    return nullptr;
}

#pragma once

#include "shell/CommandRoutes.h"

#include <QMainWindow>
#include <QString>
#include <QtGlobal>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QSlider;
class QTableWidget;
class QToolButton;
class ProgressWheel;
class tbMain;

// The program's workspace window: the cipher pane on the left; the clear pane, the
// drop list with its Batch button and the feedback list on the right; the secret,
// its Show box and the character count along the bottom; the transparency slider
// and the main toolbar. Closing it ends the program.
//
// The window's size, as saved and restored, is that of its content area: the part
// below the menu bar and the toolbar, where the controls lie (840 x 500 as laid out,
// at least 840 x 400). Its place is the window's top-left corner.
class wMain : public QMainWindow
{
    Q_OBJECT

public:
    // The open main window, created (and set up) when none is open, also after an
    // earlier one was closed.
    static wMain *instance();
    ~wMain() override;

    // Files taken up so far in the current batch.
    qint32 pBatchCount = 0;
    // The message element of the last message file opened.
    QString xMessage;

    // Controls, named as their object names.
    tbMain *tbMain1 = nullptr;
    QSlider *slideTransparency = nullptr;
    QGroupBox *grpCipher = nullptr;
    QPlainTextEdit *edtCipherText = nullptr;
    QGroupBox *grpClear = nullptr;
    QPlainTextEdit *edtClearText = nullptr;
    QLineEdit *edtSecret = nullptr;
    QLabel *stt1 = nullptr;
    QLineEdit *edtCharCount = nullptr;
    QLabel *stt2 = nullptr;
    QCheckBox *chkShowSecret = nullptr;
    QGroupBox *grpFeedback = nullptr;
    QTableWidget *lstFeedback = nullptr; // two columns: date and time, message
    QGroupBox *grpDD = nullptr;
    QListWidget *lstDrop =
        nullptr; // a row per file; the file's path as the row's Qt::UserRole data
    QToolButton *BevelButton1 = nullptr;
    ProgressWheel *pw1 = nullptr;
    QLabel *StaticText1 = nullptr;

    void Layout();
    void CreateControls();
    // Runs the command of the clicked tool item, chosen by the item's name.
    void tbMain1_Action(QAction *item);
    void slideTransparency_ValueChanged();
    // Contextual clicks in the panes pop up the Edit menu; never counted as handled.
    bool edtCipherText_MouseDown(int x, int y);
    bool edtClearText_MouseDown(int x, int y);
    void edtClearText_TextChange();
    void chkShowSecret_Action();
    void lstDrop_DropObject(const QMimeData *dragItem, int action);
    void lstDrop_Open();
    void lstDrop_DoubleClick();
    void BevelButton1_Action();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Close();

    // The menu handlers, bound by item name; each runs its command and returns true.
    bool OruPreferences_Action();
    bool FileCheckForUpdates_Action();
    bool HelpSendFeedback_Action();
    bool HelpVisitOurWebsite_Action();
    bool HelpAboutCipher_Action();
    bool HelpKyvDecryptHelp_Action();
    bool FileOpen_Action();
    bool FileSave_Action();
    bool FilePrintClearText_Action();
    bool FileSpeakClearText_Action();
    bool SendCopytoClipboard_Action();
    bool SendCopytoEmail_Action();
    bool EncryptionDecrypttheCipherText_Action();
    bool EncryptionEncrypttheClearText_Action();
    bool EncryptionEncryptaBinaryFile_Action();
    bool EncryptionDecryptaBinaryFile_Action();

    // File decryption: the file the user picks, or the document the desktop handed over.
    void sDecryptBinaryFile();

    // Where the command table and the items of the menu bar and the toolbar disagree; empty
    // when every item runs a command and every row's item exists.
    QStringList routeMismatches() const;

    void setVisible(bool visible) override;

protected:
    // None: Qt's menu for showing and hiding the toolbars is not offered.
    QMenu *createPopupMenu() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    wMain();

    // Window set-up, geometry and closing.
    void sSetupWindow();
    void sGetWindowPosition();
    void sCloseWindow();
    void popUpEditMenu(QWidget *pane, const QPoint &globalPosition);
    // What each menu item and tool item runs, by item name.
    CommandRoutes commandRoutes();
    void removeMenuHandlers();

    // Text actions.
    void sEncrypt();
    void sDecrypt();
    // Their shared path: the secret check, the source pane's text through the cipher into
    // the target pane, the feedback rows and the spoken completion.
    using PaneCipher = QByteArray (*)(const QByteArray &, const QString &);
    void sCipherPaneText(const QPlainTextEdit *from, QPlainTextEdit *to, const QString &emptyPrompt,
                         PaneCipher cipher, const QString &completion);
    void sCharCount();
    void sUpdateFeedbackList(const QString &message);

    // File actions. name and file empty, total 0: a single file chosen in the dialogs.
    void sEncryptBinaryFile(const QString &name, const QString &file, qint32 total);
    void sEncryptBatch();
    // Drag and drop on the drop list's viewport; true when the event was taken.
    bool lstDrop_DragEvent(QEvent *event);

    // Output actions.
    void sOpenFile();
    void sSaveFile();
    void sPrint();
    void sSpeak();
    void sHelp();
    void sEmail();
    void sClipboard();

    const CommandRoutes commands_;
    QList<QMetaObject::Connection> menuHandlers_;
    bool closed_ = false;
    bool showAfterOpening_ = false;

    // The secret check of every cipher action: false, with the box shown, below 4 characters.
    bool fSecretCheck();
    // An action that lets events in (wMain_Work.h); while one runs, a close waits for it.
    class Work;
    int workDepth_ = 0;
    bool fileActionRunning_ = false;
    bool closeWaiting_ = false;
};

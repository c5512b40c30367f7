#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The secret prompt of document mode: the shared secret for the file the desktop
// handed over. Continue hands the secret to the main window's file decryption;
// Cancel ends the program. No close box, though a window manager may draw one: its close
// request cancels. Escape cancels nothing.
class wDecrypt : public QDialog
{
    Q_OBJECT

public:
    // The open prompt, created (and centred) when none is open; callers show it.
    static wDecrypt *instance();
    // Cancel (or the close request) was pressed on the open prompt: the program is ending,
    // and a decryption under way stops without writing anything.
    static bool wasCancelled();

    QLineEdit *edtSecret = nullptr;
    QLabel *stt1 = nullptr;
    QLabel *ImageWell1 = nullptr;
    QPushButton *pbContinue = nullptr;
    QPushButton *pbCancel = nullptr;

    void Layout();
    void CreateControls();
    // Continue follows the field's length before the key; the key is never consumed.
    bool edtSecret_KeyDown(const QString &key);
    void pbContinue_Action();
    void pbCancel_Action();
    void Event_Open();
    // A document handed over while the last one was decrypted waits: the prompt comes
    // back for it as for a new one, with an empty secret field.
    void sAskForNextDocument();

    // Escape leaves nothing: the buttons and the close request do.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    wDecrypt();

    void sGetWindowPosition();
    void sContinue();
    void sCancel();
    void sCloseWindow();

    bool cancelled_ = false;
};

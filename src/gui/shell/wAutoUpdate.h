#pragma once

#include "shell/cAutoUpdate.h"

#include <QPointer>
#include <QWidget>

class AnchorLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// The small "Downloading ..." window that shows an update download and holds the
// socket that performs it.
class wAutoUpdate : public QWidget
{
    Q_OBJECT

public:
    // The open download window, created and shown when none is open.
    static wAutoUpdate *instance();
    // The open download window, or nullptr; creates nothing.
    static wAutoUpdate *openWindow();

    void Layout();
    void CreateControls();
    void CreateControls0();
    void btnCancel_Action();
    void Event_Open();
    // Holds updater from now on; a socket held before is stopped and let go.
    void Associate(cAutoUpdate *updater);

    QProgressBar *pbDownload = nullptr;
    QLabel *stTitle = nullptr;
    QLabel *stProgress = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

    // The socket of the download shown; a child of the window, so it goes with it.
    QPointer<cAutoUpdate> Updater;

private:
    wAutoUpdate();

    AnchorLayout *layout_ = nullptr;
};

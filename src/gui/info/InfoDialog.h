#pragma once

#include <QDialog>

class AnchorLayout;
class QCloseEvent;
class QKeyEvent;

// The fixed-size, non-modal window of the about box and the preferences window:
// a close box and nothing else in its frame, Return presses the default button,
// Escape presses nothing. It is gone once closed.
class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    // True from the moment the window starts to close.
    bool isClosed() const { return closed_; }

    void done(int result) override;

protected:
    InfoDialog(const QString &title, const QSize &size);

    AnchorLayout *anchors() const { return anchors_; }
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AnchorLayout *anchors_;
    bool closed_ = false;
};

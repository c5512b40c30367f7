#pragma once

#include <QMainWindow>

// The program's workspace window.
class wMain : public QMainWindow
{
    Q_OBJECT

public:
    // The open main window, created when none is open.
    static wMain *instance();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    wMain();
};

#pragma once

#include "info/InfoDialog.h"

class QLabel;
class QPushButton;

// The about box: logo, name, sub-name, copyright and version line, and Close.
class wAbout : public InfoDialog
{
    Q_OBJECT

public:
    // The open about box, built when none is open; callers show it.
    static wAbout *instance();

    void btnClose_Action();

private:
    wAbout();
    void CreateControls();
    void Event_Open();

    QLabel *sttProgramName;
    QLabel *sttVersion;
    QPushButton *btnClose;
    QLabel *sttCopyright;
    QLabel *ImageWell1;
    QLabel *sttProgramSubName;
};

#pragma once

#include "info/InfoDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// The preferences window: the two switches as check boxes, Save and Cancel.
class wGeneralSettings : public InfoDialog
{
    Q_OBJECT

public:
    // The open preferences window, built when none is open; callers show it.
    static wGeneralSettings *instance();

    void btnSave_Action();
    void btnCancel_Action();

private:
    wGeneralSettings();
    void CreateControls();
    void Event_Open();

    QGroupBox *GroupBox2;
    QCheckBox *chkUseSpeech;
    QCheckBox *chkUpdateStartup;
    QPushButton *btnSave;
    QPushButton *btnCancel;
};

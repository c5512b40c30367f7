#pragma once

#include "info/HelpWindowGeometry.h"
#include "shell/CommandRoutes.h"

#include <QMainWindow>
#include <QtGlobal>

class AnchorLayout;
class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QSlider;
class tbHelp;

// The help window: a topic popup, the topic's text, Speak and Print, and a
// transparency slider. One at a time; it remembers its geometry under "wHelp".
class wHelp : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int minWidth = HelpWindowGeometry::minWidth;
    static constexpr int minHeight = HelpWindowGeometry::minHeight;

    // The open help window, built and set up when none is open; callers show it.
    static wHelp *instance();

    void slideTransparency_ValueChanged();
    // A contextual click pops up the menu bar's Edit menu.
    void edtHelpText_MouseDown(const QPoint &position);
    void popupHELP_Change();
    void tbHelp1_Action(QAction *item);
    QMenu *EditMenu() const;
    // Where the toolbar's buttons and the commands they run disagree; empty when they agree.
    QStringList routeMismatches() const;

protected:
    // None: Qt's menu for showing and hiding the toolbar is not offered.
    QMenu *createPopupMenu() override;
    void closeEvent(QCloseEvent *event) override;

private:
    wHelp();
    void CreateControls();
    void Event_Open();

    void sSetupWindow();
    void sCloseWindow();
    void sGetWindowPosition();
    void sPrint();
    void sSpeak();

    // The topics.
    void sPopulateMenu();
    void hQuickStart();
    void hOverview();
    void hDecrypting();
    void hDecryptingFile();

    const CommandRoutes commands_;
    AnchorLayout *anchors_ = nullptr;
    bool closed_ = false;

    QSlider *slideTransparency = nullptr;
    QGroupBox *grpHelp = nullptr;
    QPlainTextEdit *edtHelpText = nullptr;
    QComboBox *popupHELP = nullptr;
    tbHelp *tbHelp1 = nullptr;
};

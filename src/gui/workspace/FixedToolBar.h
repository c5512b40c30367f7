#pragma once

#include <QStringList>
#include <QToolBar>

class QAction;
class QPixmap;

// A toolbar that stays where its window puts it: it cannot be moved, floated or
// hidden from a context menu. Its buttons show their picture over their caption,
// and its gaps are blank space of one width on every bar.
class FixedToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit FixedToolBar(QWidget *parent = nullptr);

    // The names of the buttons, left to right; the gaps are not among them.
    QStringList buttons() const;

protected:
    // Appends a push button; without its picture it shows its caption alone.
    QAction *addButton(const char *name, const char *caption, const char *helpTag,
                       const QPixmap *picture);
    // Appends a gap between groups of buttons: no picture, no tip, and a click does nothing.
    QAction *addGap(const char *name, bool enabled);
};

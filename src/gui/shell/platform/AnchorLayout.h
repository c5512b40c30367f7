#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

// Places children at fixed design rectangles and keeps each one's distance to the
// edges it is locked to as the container is resized: locked left and right, it
// stretches; locked right only, it moves with the right edge; likewise top and bottom.
class AnchorLayout : public QLayout
{
public:
    enum Lock { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    // designSize: the container's size for which the rectangles are given.
    explicit AnchorLayout(const QSize &designSize, QWidget *parent = nullptr);
    ~AnchorLayout() override;

    void addWidget(QWidget *widget, const QRect &designRect, Locks locks);
    // Gives a widget already in the layout a new design rectangle and locks.
    void setDesignRect(QWidget *widget, const QRect &designRect, Locks locks);

    // The rectangle a child takes in a container of the given size.
    static QRect place(const QRect &designRect, Locks locks, const QSize &designSize,
                       const QSize &containerSize);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QRect designRect;
        Locks locks;
    };
    QSize designSize_;
    QList<Entry> entries_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Locks)

#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace kyvtest {

// Watches the shape of one X window as the X server holds it, from a connection and a
// thread of its own: it sees every change even while the program's user-interface
// thread is held, as during a closing transition. Each change is noted with the time
// it arrived.
class ShapeWatch
{
public:
    struct Change
    {
        qint64 ms;     // since the watch began
        QRect extents; // of the window's bounding shape, in its own coordinates
        bool shaped;   // false once the window is whole again
    };

    // What a fold looked like on the screen: its band along the folding direction.
    struct Fold
    {
        int frames = 0;          // changes shown, from the first band to the window whole
        int sizes = 0;           // distinct band sizes shown
        int smallest = -1;       // the narrowest band, -1 when none was shown
        qint64 lastedMs = 0;     // from the first band to the window whole again
        qint64 longestGapMs = 0; // between two changes in that time: frames held back
        bool endedWhole = false;
    };

    explicit ShapeWatch(quint32 window);
    ~ShapeWatch();
    ShapeWatch(const ShapeWatch &) = delete;
    ShapeWatch &operator=(const ShapeWatch &) = delete;

    // False when the X server could not be reached or has no shape extension.
    bool isWatching() const;
    // Stops watching; the changes seen, oldest first.
    QList<Change> stop();

    // The bands narrower (acrossWidth) or lower than the full size in the changes.
    static Fold fold(const QList<Change> &changes, bool acrossWidth, int fullSize);
    // Whether the fold played smoothly on the screen for about one second, closing
    // nearly to nothing halfway; and how it looked, for a failure.
    static bool playedForOneSecond(const Fold &fold);
    static QString describe(const Fold &fold, int fullSize);

private:
    struct State;
    static void watch(State *state);
    std::unique_ptr<State> state_;
};

} // namespace kyvtest

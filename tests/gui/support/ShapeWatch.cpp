#include "ShapeWatch.h"

#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <poll.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace kyvtest {

struct ShapeWatch::State
{
    xcb_connection_t *connection = nullptr;
    quint8 firstEvent = 0;
    bool watching = false;
    std::atomic<bool> stopping{false};
    std::mutex lock;
    QList<Change> changes;
    std::thread thread;
};

// Notes each shape change of the window until told to stop; waits on the connection
// in short bounded turns so that the stop is seen.
void ShapeWatch::watch(State *state)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = xcb_get_file_descriptor(state->connection);
    for (;;) {
        const bool last = state->stopping;
        // A round trip at the end brings in every change the server made before it.
        if (last)
            free(xcb_get_input_focus_reply(state->connection,
                                           xcb_get_input_focus(state->connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(state->connection)) {
            if ((event->response_type & 0x7f) == state->firstEvent + XCB_SHAPE_NOTIFY) {
                const auto *shape = reinterpret_cast<const xcb_shape_notify_event_t *>(event);
                if (shape->shape_kind == XCB_SHAPE_SK_BOUNDING) {
                    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count();
                    const std::lock_guard<std::mutex> guard(state->lock);
                    state->changes.append({ms,
                                           QRect(shape->extents_x, shape->extents_y,
                                                 shape->extents_width, shape->extents_height),
                                           shape->shaped != 0});
                }
            }
            free(event);
        }
        if (last || xcb_connection_has_error(state->connection))
            return;
        pollfd ready = {fd, POLLIN, 0};
        poll(&ready, 1, 20);
    }
}

ShapeWatch::ShapeWatch(quint32 window)
    : state_(std::make_unique<State>())
{
    state_->connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(state_->connection))
        return;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(state_->connection,
                                                                      &xcb_shape_id);
    if (!shape || !shape->present)
        return;
    state_->firstEvent = shape->first_event;
    // Checked, so that the watch begins only once the server takes it.
    const xcb_void_cookie_t selected = xcb_shape_select_input_checked(state_->connection, window,
                                                                      1);
    if (xcb_generic_error_t *error = xcb_request_check(state_->connection, selected)) {
        free(error);
        return;
    }
    state_->watching = true;
    state_->thread = std::thread(&ShapeWatch::watch, state_.get());
}

ShapeWatch::~ShapeWatch()
{
    stop();
    xcb_disconnect(state_->connection);
}

bool ShapeWatch::isWatching() const
{
    return state_->watching;
}

QList<ShapeWatch::Change> ShapeWatch::stop()
{
    state_->stopping = true;
    if (state_->thread.joinable())
        state_->thread.join();
    const std::lock_guard<std::mutex> guard(state_->lock);
    return state_->changes;
}

ShapeWatch::Fold ShapeWatch::fold(const QList<Change> &changes, bool acrossWidth, int fullSize)
{
    Fold seen;
    QSet<int> sizes;
    qint64 firstMs = -1;
    qint64 previousMs = -1;
    for (const Change &change : changes) {
        const int size = acrossWidth ? change.extents.width() : change.extents.height();
        const bool band = change.shaped && size < fullSize;
        if (firstMs < 0 && !band)
            continue;
        if (firstMs < 0)
            firstMs = change.ms;
        else
            seen.longestGapMs = qMax(seen.longestGapMs, change.ms - previousMs);
        previousMs = change.ms;
        ++seen.frames;
        if (!change.shaped) {
            seen.lastedMs = change.ms - firstMs;
            seen.endedWhole = true;
            break;
        }
        if (band) {
            sizes.insert(size);
            seen.smallest = seen.smallest < 0 ? size : qMin(seen.smallest, size);
        }
    }
    seen.sizes = int(sizes.size());
    return seen;
}

// At 60 frames a second a one-second fold shows some 60 bands, the same sizes closing as
// opening, and near its ends some differ by less than a pixel. A frame is 17 ms: a busy
// machine may hold back a few, never the better part of the fold.
bool ShapeWatch::playedForOneSecond(const Fold &fold)
{
    return fold.frames >= 30 && fold.sizes >= 20 && fold.smallest >= 1 && fold.smallest <= 4
           && fold.endedWhole && fold.lastedMs >= 850 && fold.lastedMs <= 1300
           && fold.longestGapMs <= 200;
}

QString ShapeWatch::describe(const Fold &fold, int fullSize)
{
    return QStringLiteral(
               "%1 frames, %2 band sizes, narrowest %3 of %4 px, over %5 ms%6, longest pause %7 ms")
        .arg(fold.frames)
        .arg(fold.sizes)
        .arg(fold.smallest)
        .arg(fullSize)
        .arg(fold.lastedMs)
        .arg(fold.endedWhole ? QString() : QStringLiteral(" (never whole again)"))
        .arg(fold.longestGapMs);
}

} // namespace kyvtest

/*
 * Reads and changes how the window manager holds X windows, over a fresh XCB connection for each
 * call. Window names are parsed as decimal X ids. heldOf combines the map state, ICCCM WM_STATE
 * and the EWMH hidden flag into one snapshot, which the two queries judge. The two requests are
 * client messages sent to the root window for the window manager. They report only that the server
 * took the message, not that the manager acted on it.
 */
#include "ManagedWindows.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace kyvtest {
namespace {

// ICCCM's WM_STATE values.
constexpr quint32 normalState = 1;
constexpr quint32 iconicState = 3;

// A reply of the X server, which the caller frees.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Owns one connection to the display that DISPLAY names and closes it on destruction. Copying is
// deleted, so it is disconnected exactly once.
struct Connection
{
    Connection()
        : connection(xcb_connect(nullptr, nullptr))
    {}
    ~Connection() { xcb_disconnect(connection); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // xcb_connect gives back a connection object even on failure; the error shows only here.
    bool isValid() const { return !xcb_connection_has_error(connection); }
    xcb_window_t root() const
    {
        // The root of the first screen in the server's setup.
        return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }

    xcb_atom_t atom(const char *name) const
    {
        // only_if_exists is 0, so the server creates the atom if it is new. NONE means the reply
        // failed.
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0,
                                                                quint16(qstrlen(name)), name);
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie,
                                                                         nullptr),
                                                   &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The 32-bit values of a window's property; nothing when it cannot be read.
    std::optional<QList<quint32>> property(xcb_window_t window, const char *name) const
    {
        // Reads at most 64 32-bit units from offset 0; a longer value comes back cut.
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, atom(name),
                                                                  XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie,
                                                                           nullptr),
                                                    &std::free);
        if (!reply)
            return std::nullopt;
        QList<quint32> values;
        // A missing property replies with format 0, giving an empty list rather than nothing.
        if (reply->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
            // The value length here is in bytes, hence the division by 4.
            const int count = xcb_get_property_value_length(reply.get()) / 4;
            for (int i = 0; i < count; ++i)
                values.append(data[i]);
        }
        return values;
    }

    std::optional<quint8> mapState(xcb_window_t window) const
    {
        const Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(connection,
                                            xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        // Nothing when the window does not exist.
        return reply ? std::optional<quint8>(reply->map_state) : std::nullopt;
    }

    // A message to the window manager about the window, sent to the root as ICCCM and
    // EWMH have it; true once the X server took it.
    bool tellWindowManager(xcb_window_t window, const char *type, quint32 first, quint32 second)
    {
        // Zeroing leaves the unused data words at 0.
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom(type);
        message.data.data32[0] = first;
        message.data.data32[1] = second;
        // Sent to the root with the substructure masks, so the window manager, which redirects the
        // root's substructure, receives it. It is checked so that an error comes back.
        const xcb_void_cookie_t sent = xcb_send_event_checked(
            connection, 0, root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&message));
        xcb_generic_error_t *error = xcb_request_check(connection, sent);
        std::free(error);
        // An atom that could not be had counts as failure even when the send succeeded.
        return message.type != XCB_ATOM_NONE && !error;
    }

    xcb_connection_t *connection;
};

std::optional<xcb_window_t> idOf(const QString &window)
{
    bool isNumber = false;
    const uint id = window.toUInt(&isNumber);
    // toUInt reads base 10; text that is not a number, or id 0, gives nothing.
    return isNumber && id != 0 ? std::optional<xcb_window_t>(id) : std::nullopt;
}

// What the X server and the window manager hold of a window.
struct Held
{
    bool viewable = false;
    quint32 state = 0; // WM_STATE's
    bool hidden = false;
};

std::optional<Held> heldOf(const QString &window)
{
    const Connection x;
    const std::optional<xcb_window_t> id = idOf(window);
    if (!x.isValid() || !id)
        return std::nullopt;
    const std::optional<QList<quint32>> state = x.property(*id, "WM_STATE");
    const std::optional<QList<quint32>> netState = x.property(*id, "_NET_WM_STATE");
    // Without a WM_STATE value the window is not managed, and both queries answer false. A missing
    // _NET_WM_STATE reads as an empty list, meaning not hidden.
    if (!state || state->isEmpty() || !netState)
        return std::nullopt;
    // Comparing the optional map state with VIEWABLE is false when it could not be read.
    return Held{x.mapState(*id) == XCB_MAP_STATE_VIEWABLE, state->first(),
                netState->contains(x.atom("_NET_WM_STATE_HIDDEN"))};
}

} // namespace

bool shownNormally(const QString &window)
{
    const std::optional<Held> held = heldOf(window);
    return held && held->viewable && held->state == normalState && !held->hidden;
}

bool minimised(const QString &window)
{
    const std::optional<Held> held = heldOf(window);
    return held && held->state == iconicState;
}

bool askToMinimise(const QString &window)
{
    Connection x;
    const std::optional<xcb_window_t> id = idOf(window);
    // ICCCM's WM_CHANGE_STATE carries the iconic state as its first data word.
    return x.isValid() && id && x.tellWindowManager(*id, "WM_CHANGE_STATE", iconicState, 0);
}

bool askToClose(const QString &window)
{
    Connection x;
    const std::optional<xcb_window_t> id = idOf(window);
    // The time is "now" (0); 2 says a pager or a task bar asks, as a user's click.
    return x.isValid() && id && x.tellWindowManager(*id, "_NET_CLOSE_WINDOW", 0, 2);
}

} // namespace kyvtest

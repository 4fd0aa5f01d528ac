/*
 * Sets window manager hints, measures the desktop and activates windows over the xcb connection
 * that Qt already holds. Each public function fetches that connection again and does nothing, or
 * returns an empty size, when Qt is not running on X11. Atom and CurrentStates wait for a reply
 * from the server; the property changes and the event are only queued, hence the flush that ends
 * the functions sending them.
 */
#include "platform/DesktopWindow.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>
#include <xcb/xcb.h>

namespace Platform {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom when nobody has used the name yet. A failed request
    // gives XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The states already asked for (the toolkit's own, such as "above"), kept.
QList<xcb_atom_t> CurrentStates(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t stateAtom)
{
    QList<xcb_atom_t> states;
    // The length counts units of 32 bits, so at most 1024 states are read.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, stateAtom, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    // A window without the property gets a reply of another type, which leaves the list empty.
    if (reply != nullptr && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value's length is in bytes and an atom takes four: 12 bytes are 3 states. The list
        // copies them, so the reply can be freed below.
        states = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return states;
}

} // namespace

void PrepareToShow(QWindow* window, TEdgeWindow kind)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (window == nullptr || connection == nullptr)
        return;
    // winId() creates the native window if there is none yet, so the properties can be in place
    // before it is shown.
    const auto id = static_cast<xcb_window_t>(window->winId());

    // Window managers read this property when a window is mapped; on a mapped window, changes are
    // requested by message instead. So this has to run before the window is shown.
    const xcb_atom_t stateAtom = Atom(connection, "_NET_WM_STATE");
    QList<xcb_atom_t> states = CurrentStates(connection, id, stateAtom);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                             "_KDE_NET_WM_STATE_SKIP_SWITCHER", "_NET_WM_STATE_STICKY"}) {
        const xcb_atom_t state = Atom(connection, name);
        if (!states.contains(state))
            states.append(state);
    }
    // Replacing writes the whole list, which is why the states already there were read and merged
    // first.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.constData());
    // 0xFFFFFFFF: on every desktop.
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    if (kind == TEdgeWindow::Handle) {
        const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                            Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    }
    xcb_flush(connection);
}

QSize DesktopSize()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return {};
    // Takes the first screen of the connection; its size in pixels spans all monitors joined in
    // it.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen != nullptr ? QSize(screen->width_in_pixels, screen->height_in_pixels) : QSize();
}

void Activate(QWindow* window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // A window that is not visible is left alone, not shown.
    if (window == nullptr || connection == nullptr || !window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // _NET_ACTIVE_WINDOW with the source of a user's request (2), which window
    // managers do not weigh against focus stealing.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The event goes to the root window with the substructure masks because the window manager
    // listens there; sent to the window itself, it would not reach the manager.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace Platform

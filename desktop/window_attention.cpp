#include "desktop/window_attention.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "toolkit/windows.h"

// On X11 the mark is set and taken away by the program itself, because Qt's
// own alert only ends when the window is activated, and is not set at all
// while the window is active. Two marks are given, for the two kinds of
// window managers and taskbars: the ICCCM urgency hint, a flag of WM_HINTS
// that the client owns and writes itself, and the EWMH state
// _NET_WM_STATE_DEMANDS_ATTENTION, which the client asks the window manager
// to add or remove.

static constexpr std::uint32_t WM_HINTS_URGENCY_FLAG = 1u << 8;  // XUrgencyHint
static constexpr std::size_t WM_HINTS_FIELDS = 9;               // flags, input, ..., window_group
static constexpr std::uint32_t NET_WM_STATE_REMOVE = 0;
static constexpr std::uint32_t NET_WM_STATE_ADD = 1;
static constexpr std::uint32_t SOURCE_APPLICATION = 1;

static xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

static void SetUrgencyHint(xcb_connection_t* connection, xcb_window_t window, bool urgent)
{
    // Read, change one bit, write back: Qt keeps its own fields (input
    // focus, initial state, window group) in the same property.
    std::uint32_t hints[WM_HINTS_FIELDS] = {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, WM_HINTS_FIELDS);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32) {
            const std::size_t fields = std::min<std::size_t>(
                static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4, WM_HINTS_FIELDS);
            std::memcpy(hints, xcb_get_property_value(reply), fields * 4);
        }
        std::free(reply);
    }
    hints[0] = urgent ? hints[0] | WM_HINTS_URGENCY_FLAG : hints[0] & ~WM_HINTS_URGENCY_FLAG;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        WM_HINTS_FIELDS, hints);
}

static void AskForDemandsAttentionState(xcb_connection_t* connection, xcb_window_t window, bool demanded)
{
    const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t demandsAttention = InternAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr || state == XCB_ATOM_NONE || demandsAttention == XCB_ATOM_NONE) {
        std::free(tree);
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = demanded ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
    message.data.data32[1] = demandsAttention;
    message.data.data32[2] = 0;
    message.data.data32[3] = SOURCE_APPLICATION;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    std::free(tree);
}

void SetWindowAttention(int window, Attention attention)
{
    const std::uintptr_t native = NativeWindowId(window);
    if (native == 0 || QGuiApplication::instance() == nullptr)
        return;
    const bool demanded = attention == Attention::Demanded;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        // Other platforms: Qt's alert, which ends when the window is activated.
        if (demanded)
            AlertWindow(window);
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(native);
    SetUrgencyHint(connection, id, demanded);
    AskForDemandsAttentionState(connection, id, demanded);
    xcb_flush(connection);
}

#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "base/Bytes.h"
#include "base/Handle.h"
#include "platform/x11/DisplayError.h"

/// What the files of this folder share. Nothing in this namespace is for the rest of the program: a public header
/// declares `namespace x11 { class Connection; }` or hides its state.
namespace vorrel::x11 {

/// A reply or an event.
template <typename Message>
using Owned = Handle<Message, ::free>;
using Event = Owned<xcb_generic_event_t>;

/// The event as a `Specific` if it has this code, else null.
template <typename Specific>
const Specific* eventAs(const xcb_generic_event_t& event, int code) {
    constexpr int sentByClient = 0x80;
    return (event.response_type & ~sentByClient) == code ? reinterpret_cast<const Specific*>(&event) : nullptr;
}

struct Property {
    xcb_atom_t type = XCB_NONE;
    Bytes bytes;
    /// How much of the value was left unread.
    std::size_t bytesAfter = 0;

    /// The value as 32-bit items: windows, atoms or numbers.
    std::vector<std::uint32_t> words() const;
};

/// A connection to the X server, for any thread; only one may take its events. Once the server is gone, every question
/// has an empty answer.
class Connection {
public:
    /// Connects to $DISPLAY. Throws Error<DisplayError>.
    Connection();

    operator xcb_connection_t*() const { return connection_.get(); }
    const xcb_screen_t& screen() const { return *screen_; }
    xcb_window_t root() const { return screen_->root; }

    /// Waits for a reply, which is null if the request failed: `x.reply(xcb_query_tree_reply, xcb_query_tree(x, w))`.
    template <typename Reply, typename Cookie>
    Owned<Reply> reply(Reply* (*receive)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) const {
        xcb_generic_error_t* error = nullptr;
        Owned<Reply> answer(receive(*this, cookie, &error));
        std::free(error);
        return answer;
    }

    /// Waits for the outcome of a `_checked` request.
    bool succeeded(xcb_void_cookie_t cookie) const;

    /// A round trip: the server has carried out every request so far, and the events it sent before are queued.
    void sync() const;

    /// Null if the server lacks it. Ask first: a request of a missing extension closes the connection.
    const xcb_query_extension_reply_t* extension(xcb_extension_t& identifier) const;

    xcb_atom_t atom(std::string_view name) const;
    /// Several for the price of one round trip.
    std::vector<xcb_atom_t> atoms(const std::vector<std::string_view>& names) const;

    /// Up to `limit` bytes, rounded up to whole words; nothing if the window or the property doesn't exist.
    std::optional<Property> property(xcb_window_t window, std::string_view name, std::size_t limit = 64 * KiB) const;
    /// The property's 32-bit items; empty if there is none.
    std::vector<std::uint32_t> words(xcb_window_t window, std::string_view name) const;

    void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, ByteView bytes) const;
    void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                     const std::vector<std::uint32_t>& words) const;

    /// Null if the window has been closed.
    Owned<xcb_get_window_attributes_reply_t> attributesOf(xcb_window_t window) const;
    /// XCB_NONE for the root, and for a window that has been closed.
    xcb_window_t parentOf(xcb_window_t window) const;
    /// Back to front.
    std::vector<xcb_window_t> childrenOf(xcb_window_t window) const;
    /// Whether one connection made both. XCB_NONE is nobody's.
    bool haveSameCreator(xcb_window_t one, xcb_window_t other) const;
    /// The process whose connection made the window; 0 if nobody knows.
    int processOf(xcb_window_t window) const;

    // Each gives XCB_NONE if there is no such window.
    xcb_window_t inputFocus() const;
    xcb_window_t ownerOf(std::string_view selection) const;
    /// The window by which a running window manager makes itself known.
    xcb_window_t windowManager() const;

    /// An unmapped window that shows nothing. It lives until it is destroyed or the connection closes.
    xcb_window_t createWindow(std::uint32_t eventMask = 0) const;

    /// Replaces the events that this connection gets from `window`.
    void selectEvents(xcb_window_t window, std::uint32_t eventMask) const;

    /// Sends and flushes. With no mask the event goes to the window's creator.
    template <typename Specific>
    void send(xcb_window_t window, const Specific& event, std::uint32_t eventMask = 0) const {
        union {
            char wire[32];
            Specific specific;
        } padded{};
        padded.specific = event;
        xcb_send_event(*this, false, window, eventMask, padded.wire);
        xcb_flush(*this);
    }

    /// Flushes and waits for an event; null at the deadline. For a connection that only one thread uses.
    Event nextEvent(std::chrono::steady_clock::time_point deadline) const;

private:
    Handle<xcb_connection_t, xcb_disconnect> connection_;
    const xcb_screen_t* screen_ = nullptr;
    std::uint32_t identifierMask_ = 0;
    mutable std::mutex atomsMutex_;
    mutable std::map<std::string, xcb_atom_t, std::less<>> atoms_;
};

}  // namespace vorrel::x11

#include "platform/x11/Connection.h"

#include <poll.h>
#include <xcb/res.h>

#include <algorithm>
#include <cstring>

namespace vorrel::x11 {

std::vector<std::uint32_t> Property::words() const {
    std::vector<std::uint32_t> items(bytes.size() / sizeof(std::uint32_t));
    if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * sizeof(std::uint32_t));
    return items;
}

Connection::Connection() {
    int screenNumber = 0;
    connection_.reset(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(*this)) throw Error(DisplayError::unavailable, "cannot connect to the X server");
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(*this));
    while (screenNumber-- > 0) xcb_screen_next(&screens);
    screen_ = screens.data;
    identifierMask_ = xcb_get_setup(*this)->resource_id_mask;
}

bool Connection::succeeded(xcb_void_cookie_t cookie) const {
    return !Owned<xcb_generic_error_t>(xcb_request_check(*this, cookie)) && !xcb_connection_has_error(*this);
}

void Connection::sync() const {
    inputFocus();
}

const xcb_query_extension_reply_t* Connection::extension(xcb_extension_t& identifier) const {
    const auto* data = xcb_get_extension_data(*this, &identifier);
    return data && data->present ? data : nullptr;
}

xcb_atom_t Connection::atom(std::string_view name) const {
    return atoms({name}).front();
}

std::vector<xcb_atom_t> Connection::atoms(const std::vector<std::string_view>& names) const {
    const std::scoped_lock lock(atomsMutex_);
    std::vector<std::pair<std::string_view, xcb_intern_atom_cookie_t>> asked;
    for (const std::string_view name : names) {
        if (!atoms_.contains(name)) asked.emplace_back(name, xcb_intern_atom(*this, false, name.size(), name.data()));
    }
    for (const auto& [name, cookie] : asked) {
        const auto interned = reply(xcb_intern_atom_reply, cookie);
        atoms_.emplace(name, interned ? interned->atom : XCB_NONE);
    }
    std::vector<xcb_atom_t> found;
    found.reserve(names.size());
    for (const std::string_view name : names) found.push_back(atoms_.find(name)->second);
    return found;
}

std::optional<Property> Connection::property(xcb_window_t window, std::string_view name, std::size_t limit) const {
    const auto length = static_cast<std::uint32_t>((std::min<std::size_t>(limit, 1024 * MiB) + 3) / 4);
    const auto value =
        reply(xcb_get_property_reply, xcb_get_property(*this, false, window, atom(name), XCB_ATOM_ANY, 0, length));
    if (!value || value->type == XCB_NONE) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
    return Property{value->type, Bytes(bytes, xcb_get_property_value_length(value.get())), value->bytes_after};
}

std::vector<std::uint32_t> Connection::words(xcb_window_t window, std::string_view name) const {
    return property(window, name).value_or(Property{}).words();
}

void Connection::setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, ByteView bytes) const {
    xcb_change_property(*this, XCB_PROP_MODE_REPLACE, window, property, type, 8, bytes.size(), bytes.data());
}

void Connection::setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             const std::vector<std::uint32_t>& words) const {
    xcb_change_property(*this, XCB_PROP_MODE_REPLACE, window, property, type, 32, words.size(), words.data());
}

Owned<xcb_get_window_attributes_reply_t> Connection::attributesOf(xcb_window_t window) const {
    return reply(xcb_get_window_attributes_reply, xcb_get_window_attributes(*this, window));
}

xcb_window_t Connection::parentOf(xcb_window_t window) const {
    const auto tree = reply(xcb_query_tree_reply, xcb_query_tree(*this, window));
    return tree ? tree->parent : XCB_NONE;
}

std::vector<xcb_window_t> Connection::childrenOf(xcb_window_t window) const {
    const auto tree = reply(xcb_query_tree_reply, xcb_query_tree(*this, window));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + tree->children_len};
}

bool Connection::haveSameCreator(xcb_window_t one, xcb_window_t other) const {
    // The server gives each connection a range of identifiers, all of one size.
    return one != XCB_NONE && other != XCB_NONE && ((one ^ other) & ~identifierMask_) == 0;
}

// The server knows best: sandboxed programs all announce the same few numbers as theirs.
int Connection::processOf(xcb_window_t window) const {
    if (extension(xcb_res_id)) {
        const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto found = reply(xcb_res_query_client_ids_reply, xcb_res_query_client_ids(*this, 1, &wanted));
        if (found && found->num_ids > 0) {
            return int(*xcb_res_client_id_value_value(xcb_res_query_client_ids_ids_iterator(found.get()).data));
        }
    }
    const auto announced = words(window, "_NET_WM_PID");
    return announced.empty() ? 0 : int(announced.front());
}

xcb_window_t Connection::inputFocus() const {
    const auto focus = reply(xcb_get_input_focus_reply, xcb_get_input_focus(*this));
    return focus ? focus->focus : XCB_NONE;
}

xcb_window_t Connection::ownerOf(std::string_view selection) const {
    const auto owner = reply(xcb_get_selection_owner_reply, xcb_get_selection_owner(*this, atom(selection)));
    return owner ? owner->owner : XCB_NONE;
}

xcb_window_t Connection::windowManager() const {
    // The property outlives a manager that crashed; its window doesn't.
    const auto announced = words(root(), "_NET_SUPPORTING_WM_CHECK");
    return !announced.empty() && attributesOf(announced.front()) ? announced.front() : XCB_NONE;
}

xcb_window_t Connection::createWindow(std::uint32_t eventMask) const {
    const xcb_window_t window = xcb_generate_id(*this);
    xcb_create_window(*this, XCB_COPY_FROM_PARENT, window, root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
    return window;
}

void Connection::selectEvents(xcb_window_t window, std::uint32_t eventMask) const {
    xcb_change_window_attributes(*this, window, XCB_CW_EVENT_MASK, &eventMask);
}

Event Connection::nextEvent(std::chrono::steady_clock::time_point deadline) const {
    xcb_flush(*this);
    while (true) {
        if (Event event{xcb_poll_for_event(*this)}) return event;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(*this)) return nullptr;
        pollfd socket{.fd = xcb_get_file_descriptor(*this), .events = POLLIN};
        poll(&socket, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
    }
}

}  // namespace vorrel::x11

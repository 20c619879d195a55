#include "platform/x11/WindowStack.h"

#include <xcb/shape.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace vorrel::x11 {
namespace {

using Role = StackedWindow::Role;

constexpr std::array<std::pair<std::string_view, Role>, 8> rolesByType{{
    {"_NET_WM_WINDOW_TYPE_DESKTOP", Role::desktop},
    {"_NET_WM_WINDOW_TYPE_DOCK", Role::panel},
    {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", Role::menu},
    {"_NET_WM_WINDOW_TYPE_POPUP_MENU", Role::menu},
    {"_NET_WM_WINDOW_TYPE_COMBO", Role::menu},
    {"_NET_WM_WINDOW_TYPE_TOOLTIP", Role::hint},
    {"_NET_WM_WINDOW_TYPE_NOTIFICATION", Role::hint},
    {"_NET_WM_WINDOW_TYPE_DND", Role::hint},
}};

/// The program's own window for each frame of the window manager.
std::map<xcb_window_t, xcb_window_t> clientsByFrame(const Connection& x) {
    std::map<xcb_window_t, xcb_window_t> clients;
    for (const xcb_window_t client : x.words(x.root(), "_NET_CLIENT_LIST")) {
        xcb_window_t frame = client;
        for (auto parent = x.parentOf(frame); parent != XCB_NONE && parent != x.root(); parent = x.parentOf(frame)) {
            frame = parent;
        }
        clients[frame] = client;
    }
    return clients;
}

Role roleOf(const Connection& x, xcb_window_t client) {
    for (const xcb_atom_t type : x.words(client, "_NET_WM_WINDOW_TYPE")) {
        for (const auto& [name, role] : rolesByType) {
            if (type == x.atom(name)) return role;
        }
    }
    return Role::ordinary;
}

/// Margins that would leave nothing are not believed.
PixelRect inset(PixelRect rect, std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom) {
    if (left + right >= rect.width || top + bottom >= rect.height) return rect;
    return {int(rect.x + left), int(rect.y + top), int(rect.width - left - right), int(rect.height - top - bottom)};
}

/// The client and what shows of its frame, which may also hold an unseen margin for the shadow and for resizing.
PixelRect withVisibleFrame(const Connection& x, xcb_window_t client, PixelRect outer) {
    const auto extents = x.words(client, "_NET_FRAME_EXTENTS");
    const auto size = x.reply(xcb_get_geometry_reply, xcb_get_geometry(x, client));
    const auto at = x.reply(xcb_translate_coordinates_reply, xcb_translate_coordinates(x, client, x.root(), 0, 0));
    if (extents.size() != 4 || !size || !at) return outer;
    const auto margin = [](std::int64_t room, std::int64_t shown) { return std::max<std::int64_t>(room - shown, 0); };
    return inset(outer, margin(at->dst_x - outer.x, extents[0]),
                 margin(outer.x + outer.width - at->dst_x - size->width, extents[1]),
                 margin(at->dst_y - outer.y, extents[2]),
                 margin(outer.y + outer.height - at->dst_y - size->height, extents[3]));
}

/// `outer` less the margin in which the client, or else its frame, draws a shadow.
PixelRect withoutShadow(const Connection& x, xcb_window_t frame, xcb_window_t client, PixelRect outer) {
    const auto extents = x.words(client, "_GTK_FRAME_EXTENTS");
    if (extents.size() == 4) return inset(outer, extents[0], extents[1], extents[2], extents[3]);
    return frame == client ? outer : withVisibleFrame(x, client, outer);
}

std::vector<PixelRect> shapeOf(const Connection& x, xcb_window_t window, PixelRect outer, int border) {
    if (!x.extension(xcb_shape_id)) return {outer};
    const auto extents = x.reply(xcb_shape_query_extents_reply, xcb_shape_query_extents(x, window));
    const auto shape =
        x.reply(xcb_shape_get_rectangles_reply, xcb_shape_get_rectangles(x, window, XCB_SHAPE_SK_BOUNDING));
    if (!extents || !extents->bounding_shaped || !shape) return {outer};
    std::vector<PixelRect> pieces;
    for (const auto& piece : std::span(xcb_shape_get_rectangles_rectangles(shape.get()), shape->rectangles_len)) {
        pieces.push_back({outer.x + border + piece.x, outer.y + border + piece.y, piece.width, piece.height});
    }
    return pieces;
}

std::optional<StackedWindow> describe(const Connection& x, xcb_window_t frame, xcb_window_t client) {
    const auto attributes = x.attributesOf(frame);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
        return std::nullopt;
    }
    const auto geometry = x.reply(xcb_get_geometry_reply, xcb_get_geometry(x, frame));
    if (!geometry) return std::nullopt;
    const int border = geometry->border_width;
    const PixelRect outer{geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};

    const auto opacity = x.words(client, "_NET_WM_WINDOW_OPACITY");
    constexpr auto opaque = std::numeric_limits<std::uint32_t>::max();
    return StackedWindow{.number = frame,
                         .ownerPID = x.processOf(client),
                         .bounds = withoutShadow(x, frame, client, outer),
                         .shape = shapeOf(x, frame, outer, border),
                         .role = roleOf(x, client),
                         .opacity = opacity.empty() ? 1 : double(opacity.front()) / opaque};
}

}  // namespace

std::vector<StackedWindow> stackedWindows(const Connection& x) {
    auto clients = clientsByFrame(x);
    std::vector<StackedWindow> windows;
    for (const xcb_window_t frame : x.childrenOf(x.root())) {
        // A window that no manager has framed is its own client.
        const xcb_window_t client = clients.try_emplace(frame, frame).first->second;
        if (auto window = describe(x, frame, client)) windows.push_back(std::move(*window));
    }
    std::ranges::reverse(windows);
    return windows;
}

}  // namespace vorrel::x11

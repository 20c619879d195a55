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

/// Back to front.
std::vector<xcb_window_t> childrenOf(const Connection& x, xcb_window_t window) {
    const auto tree = x.reply(xcb_query_tree_reply, xcb_query_tree(x, window));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + tree->children_len};
}

/// The program's own window for each frame of the window manager.
std::map<xcb_window_t, xcb_window_t> clientsByFrame(const Connection& x) {
    std::map<xcb_window_t, xcb_window_t> clients;
    for (const xcb_window_t client : x.words(x.root(), "_NET_CLIENT_LIST")) {
        xcb_window_t frame = client;
        while (const auto tree = x.reply(xcb_query_tree_reply, xcb_query_tree(x, frame))) {
            if (tree->parent == x.root()) break;
            frame = tree->parent;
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

/// `outer` less the margin in which the client draws its own shadow, if it declares one that fits.
PixelRect withoutShadow(const Connection& x, xcb_window_t client, PixelRect outer) {
    const auto extents = x.words(client, "_GTK_FRAME_EXTENTS");
    if (extents.size() != 4) return outer;
    const std::int64_t left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
    if (left + right >= outer.width || top + bottom >= outer.height) return outer;
    return {int(outer.x + left), int(outer.y + top), int(outer.width - left - right), int(outer.height - top - bottom)};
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
    const auto attributes = x.reply(xcb_get_window_attributes_reply, xcb_get_window_attributes(x, frame));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
        return std::nullopt;
    }
    const auto geometry = x.reply(xcb_get_geometry_reply, xcb_get_geometry(x, frame));
    if (!geometry) return std::nullopt;
    const int border = geometry->border_width;
    const PixelRect outer{geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};

    const auto clientWord = [&](std::string_view name, std::uint32_t fallback) {
        const auto words = x.words(client, name);
        return words.empty() ? fallback : words.front();
    };
    constexpr auto opaque = std::numeric_limits<std::uint32_t>::max();
    return StackedWindow{.number = frame,
                         .ownerPID = static_cast<int>(clientWord("_NET_WM_PID", 0)),
                         .bounds = withoutShadow(x, client, outer),
                         .shape = shapeOf(x, frame, outer, border),
                         .role = roleOf(x, client),
                         .opacity = double(clientWord("_NET_WM_WINDOW_OPACITY", opaque)) / opaque};
}

}  // namespace

std::vector<StackedWindow> stackedWindows(const Connection& x) {
    auto clients = clientsByFrame(x);
    std::vector<StackedWindow> windows;
    for (const xcb_window_t frame : childrenOf(x, x.root())) {
        // A window that no manager has framed is its own client.
        const xcb_window_t client = clients.try_emplace(frame, frame).first->second;
        if (auto window = describe(x, frame, client)) windows.push_back(std::move(*window));
    }
    std::ranges::reverse(windows);
    return windows;
}

}  // namespace vorrel::x11

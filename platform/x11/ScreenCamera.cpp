#include "platform/x11/ScreenCamera.h"

#include <xcb/composite.h>

#include <algorithm>
#include <bit>

#include "platform/x11/Connection.h"
#include "platform/x11/WindowStack.h"

namespace vorrel {
namespace {

using x11::Connection;

const xcb_visualtype_t* findVisual(const xcb_screen_t& screen, xcb_visualid_t id) {
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem > 0; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == id) return visual.data;
        }
    }
    return nullptr;
}

int bitsPerPixel(const xcb_setup_t& setup, int depth) {
    for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == depth) return format.data->bits_per_pixel;
    }
    return 0;
}

/// Widens or narrows some bits of a pixel to eight. Without any bits, it is always full.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0) {
        const std::uint32_t top = mask >> shift_;
        for (std::uint32_t value = 0; value <= top; ++value)
            levels_.push_back(top ? (value * 255 + top / 2) / top : 255);
    }

    std::uint8_t operator()(std::uint32_t pixel) const { return levels_[(pixel & mask_) >> shift_]; }

private:
    std::uint32_t mask_;
    int shift_;
    std::vector<std::uint8_t> levels_;
};

Rgba unpremultiplied(Rgba pixel) {
    if (pixel.alpha == 0 || pixel.alpha == 255) return pixel;
    for (std::uint8_t* color : {&pixel.red, &pixel.green, &pixel.blue})
        *color = std::min(*color * 255 / pixel.alpha, 255);
    return pixel;
}

/// The spare byte of a pixel is alpha only in a `translucent` drawable; elsewhere it holds anything.
std::optional<Bitmap> readPixels(const Connection& x, xcb_drawable_t drawable, xcb_visualid_t visualID, PixelRect rect,
                                 bool translucent) {
    const auto* visual = findVisual(x.screen(), visualID);
    const auto image = x.reply(xcb_get_image_reply, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, rect.x,
                                                                  rect.y, rect.width, rect.height, ~0U));
    if (!image || !visual || visual->_class < XCB_VISUAL_CLASS_TRUE_COLOR || rect.height <= 0) return std::nullopt;

    const xcb_setup_t& setup = *xcb_get_setup(x);
    const int pixelBytes = bitsPerPixel(setup, image->depth) / 8;
    const std::ptrdiff_t rowBytes = xcb_get_image_data_length(image.get()) / rect.height;
    if (pixelBytes < 2 || pixelBytes > 4 || rowBytes < rect.width * pixelBytes) return std::nullopt;
    const bool lowByteFirst = setup.image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;

    const Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
    const Channel alpha(translucent ? ~(visual->red_mask | visual->green_mask | visual->blue_mask) : 0);
    Bitmap bitmap({rect.width, rect.height});
    for (int row = 0; row < rect.height; ++row) {
        const std::uint8_t* bytes = xcb_get_image_data(image.get()) + row * rowBytes;
        for (int column = 0; column < rect.width; ++column, bytes += pixelBytes) {
            std::uint32_t pixel = 0;
            for (int i = 0; i < pixelBytes; ++i) pixel = pixel << 8 | bytes[lowByteFirst ? pixelBytes - 1 - i : i];
            bitmap.at(column, row) = unpremultiplied({red(pixel), green(pixel), blue(pixel), alpha(pixel)});
        }
    }
    return bitmap;
}

bool canComposite(const Connection& x) {
    return x.extension(xcb_composite_id) &&
           x.reply(xcb_composite_query_version_reply, xcb_composite_query_version(x, 0, 2));
}

}  // namespace

ScreenCamera::ScreenCamera() : connection_(std::make_unique<Connection>()) {}

ScreenCamera::~ScreenCamera() = default;

std::optional<Bitmap> ScreenCamera::grabScreen() const {
    const Connection& x = *connection_;
    const auto root = x.reply(xcb_get_geometry_reply, xcb_get_geometry(x, x.root()));
    if (!root) return std::nullopt;
    return readPixels(x, x.root(), x.screen().root_visual, {0, 0, root->width, root->height}, false);
}

std::vector<StackedWindow> ScreenCamera::windows() const {
    return x11::stackedWindows(*connection_);
}

void ScreenCamera::hold(const StackedWindow& window) const {
    const Connection& x = *connection_;
    if (!canComposite(x)) return;
    // The server keeps the screen up to date by itself, and ends the redirection when the connection closes.
    xcb_composite_redirect_window(x, window.number, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    x.sync();
}

std::optional<Bitmap> ScreenCamera::grabHeld(const StackedWindow& window) const {
    const Connection& x = *connection_;
    const auto geometry = x.reply(xcb_get_geometry_reply, xcb_get_geometry(x, window.number));
    const auto attributes = x.attributesOf(window.number);
    if (!geometry || !attributes || !canComposite(x)) return std::nullopt;
    const xcb_pixmap_t pixmap = xcb_generate_id(x);
    if (!x.succeeded(xcb_composite_name_window_pixmap_checked(x, window.number, pixmap))) return std::nullopt;

    PixelRect rect = window.bounds;
    rect.x -= geometry->x;
    rect.y -= geometry->y;
    auto pixels = readPixels(x, pixmap, attributes->visual, rect, geometry->depth == 32);
    xcb_free_pixmap(x, pixmap);
    return pixels;
}

}  // namespace vorrel

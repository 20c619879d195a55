#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "base/Require.h"
#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {
namespace {

/// The page's width and height in points, as it is shown.
std::pair<double, double> shownSize(const poppler::page& page) {
    const auto hasArea = [](const poppler::rectf& box) { return box.width() > 0 && box.height() > 0; };
    poppler::rectf box = page.page_rect(poppler::crop_box);
    if (!hasArea(box)) box = page.page_rect(poppler::media_box);
    require(hasArea(box) && std::isfinite(box.width() + box.height()), ImagingError::malformed, "PDF");
    const bool isTurned =
        page.orientation() == poppler::page::landscape || page.orientation() == poppler::page::seascape;
    return isTurned ? std::pair(box.height(), box.width()) : std::pair(box.width(), box.height());
}

}  // namespace

/// Draws the first page at just the size that is needed.
void vorrelDecode(ByteView file, PixelSink& sink) {
    static std::once_flag silenced;
    std::call_once(silenced, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });

    require(!file.empty() && std::in_range<int>(file.size()), ImagingError::malformed, "PDF");
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(file.data(), int(file.size())));
    require(document && !document->is_locked() && document->pages() > 0, ImagingError::malformed, "PDF");
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    require(page != nullptr, ImagingError::malformed, "PDF");

    const auto [width, height] = shownSize(*page);
    const double scale = std::min(1.0, sink.neededSide() / std::max(width, height));
    const auto pixels = [&](double points) { return std::max<int>(1, std::lround(points * scale)); };
    const PixelSize size{pixels(width), pixels(height)};
    sink.begin(size, 1, size);

    constexpr double pointsPerInch = 72;
    poppler::page_renderer renderer;
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(poppler::image::format_rgb24);
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    const poppler::image image =
        renderer.render_page(page.get(), pointsPerInch * scale, pointsPerInch * scale, 0, 0, size.width, size.height);
    require(image.is_valid() && image.width() >= size.width && image.height() >= size.height, ImagingError::malformed,
            "PDF");

    std::vector<Rgba> row(size.width);
    for (int y = 0; y < size.height; ++y) {
        const auto* samples = reinterpret_cast<const std::uint8_t*>(image.const_data()) + y * image.bytes_per_row();
        for (Rgba& pixel : row) {
            pixel = {samples[0], samples[1], samples[2], 255};
            samples += 3;
        }
        sink.write(0, y, 1, row);
    }
}

}  // namespace vorrel::imaging

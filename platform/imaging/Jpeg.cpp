// jpeglib.h needs FILE and size_t declared before it, and jerror.h needs jpeglib.h.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>

#include "base/ScopeExit.h"
#include "platform/imaging/Orientation.h"
#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {
namespace {

constexpr int exifMarker = JPEG_APP0 + 1;

[[noreturn]] void fail(j_common_ptr jpeg) {
    const int code = jpeg->err->msg_code;
    const bool lacksMemory = code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
    throw Error(lacksMemory ? ImagingError::tooLarge : ImagingError::malformed, "JPEG error " + std::to_string(code));
}

/// Every scan of a progressive file runs over the whole image, and a few bytes are enough to ask for another.
void limitScans(j_common_ptr jpeg) {
    if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > 200) throw Error(ImagingError::tooLarge);
}

int orientationOf(const jpeg_decompress_struct& jpeg) {
    constexpr ByteView prefix("Exif\0\0", 6);
    for (auto* marker = jpeg.marker_list; marker; marker = marker->next) {
        const ByteView data(reinterpret_cast<const char*>(marker->data), marker->data_length);
        if (data.starts_with(prefix)) return exifOrientation(data.substr(prefix.size()));
    }
    return 1;
}

/// By how much to shrink while decoding. Twice the needed size is kept, for the downscaler to average.
unsigned reductionFor(PixelSize size, int neededSide) {
    unsigned reduction = 8;
    while (reduction > 1 && std::max(size.width, size.height) / int(2 * reduction) < neededSide) reduction /= 2;
    return reduction;
}

/// Print colours as JPEG files hold them: 255 is no ink, and black is in the place of alpha.
Rgba fromInks(Rgba inks) {
    const auto light = [&](int ink) { return static_cast<std::uint8_t>(ink * inks.alpha / 255); };
    return {light(inks.red), light(inks.green), light(inks.blue), 255};
}

}  // namespace

void decodeJpeg(ByteView file, PixelSink& sink) {
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{.progress_monitor = limitScans};
    jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors)};
    errors.error_exit = fail;
    errors.output_message = [](j_common_ptr) {};
    const ScopeExit release([&] { jpeg_destroy_decompress(&jpeg); });
    jpeg_create_decompress(&jpeg);
    jpeg.progress = &progress;
    jpeg.mem->max_memory_to_use = maximumDecoderBytes;

    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_save_markers(&jpeg, exifMarker, 0xffff);
    jpeg_read_header(&jpeg, true);
    const PixelSize size{int(jpeg.image_width), int(jpeg.image_height)};
    const bool hasInks = jpeg.out_color_space == JCS_CMYK;
    if (!hasInks) jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg.scale_denom = reductionFor(size, sink.neededSide());
    jpeg_calc_output_dimensions(&jpeg);
    sink.begin(size, orientationOf(jpeg), {int(jpeg.output_width), int(jpeg.output_height)});

    jpeg_start_decompress(&jpeg);
    std::vector<Rgba> row(jpeg.output_width);
    auto* samples = reinterpret_cast<JSAMPROW>(row.data());
    for (int y = 0; y < int(jpeg.output_height); ++y) {
        jpeg_read_scanlines(&jpeg, &samples, 1);
        if (hasInks) std::ranges::transform(row, row.begin(), fromInks);
        sink.write(0, y, 1, row);
    }
}

}  // namespace vorrel::imaging

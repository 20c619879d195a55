#include <png.h>

#include <algorithm>
#include <new>

#include "base/ScopeExit.h"
#include "platform/imaging/Orientation.h"
#include "platform/imaging/PixelSink.h"

namespace vorrel {
namespace {

/// libpng only asks that its error handler never returns. Unlike a long jump, an exception runs our destructors.
template <ImagingError error>
[[noreturn]] void fail(png_structp, const char* message) {
    throw Error(error, message);
}

void ignoreWarning(png_structp, const char*) {}

void readBytes(png_structp png, png_bytep buffer, std::size_t count) {
    auto& rest = *static_cast<ByteView*>(png_get_io_ptr(png));
    if (rest.size() < count) png_error(png, "the file ends early");
    rest.remove_prefix(rest.copy(reinterpret_cast<char*>(buffer), count));
}

void writeBytes(png_structp png, png_bytep buffer, std::size_t count) {
    static_cast<Bytes*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(buffer), count);
}

int orientationOf(png_structp png, png_infop info) {
    png_uint_32 size = 0;
    png_bytep exif = nullptr;
    png_get_eXIf_1(png, info, &size, &exif);
    return imaging::exifOrientation({reinterpret_cast<const char*>(exif), size});
}

/// Which pixels one run over the image holds.
struct Pass {
    int x = 0;
    int y = 0;
    int xStep = 1;
    int yStep = 1;
};

std::vector<Pass> passesOf(png_structp png, png_infop info) {
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) return {Pass{}};
    return {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
}

bool isOpaque(BitmapView bitmap) {
    for (std::int64_t pixel = 0; pixel < bitmap.size.area(); ++pixel) {
        if (bitmap.bytes[pixel * sizeof(Rgba) + offsetof(Rgba, alpha)] != 255) return false;
    }
    return true;
}

}  // namespace

void imaging::decodePng(ByteView file, PixelSink& sink) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail<ImagingError::malformed>, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    const ScopeExit release([&] { png_destroy_read_struct(&png, &info, nullptr); });
    if (!info) throw std::bad_alloc();

    png_set_read_fn(png, &file, readBytes);
    // The sink judges the size. Texts and profiles are of no use here, and can be bombs of their own.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, reinterpret_cast<png_const_bytep>("eXIf"), 1);
    png_read_info(png, info);
    const PixelSize size{int(png_get_image_width(png, info)), int(png_get_image_height(png, info))};
    sink.begin(size, orientationOf(png, info), size);

    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 255, PNG_FILLER_AFTER);
    png_read_update_info(png, info);

    // Putting interlaced rows together would take the whole image, so each pass goes to the sink as it is.
    std::vector<Rgba> row(size.width);
    for (const Pass& pass : passesOf(png, info)) {
        const std::size_t count = (size.width - pass.x + pass.xStep - 1) / pass.xStep;
        for (int y = pass.y; y < size.height && count > 0; y += pass.yStep) {
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            sink.write(pass.x, y, pass.xStep, {row.data(), count});
        }
    }
}

Bytes imaging::writePng(BitmapView bitmap) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail<ImagingError::encodingFailed>, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    const ScopeExit release([&] { png_destroy_write_struct(&png, &info); });
    if (!info) throw std::bad_alloc();

    Bytes file;
    const bool opaque = isOpaque(bitmap);
    png_set_write_fn(png, &file, writeBytes, [](png_structp) {});
    png_set_IHDR(png, info, bitmap.size.width, bitmap.size.height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < bitmap.size.height; ++y) png_write_row(png, bitmap.row(y));
    png_write_end(png, nullptr);
    return file;
}

}  // namespace vorrel

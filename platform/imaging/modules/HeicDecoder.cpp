#include <libheif/heif.h>

#include "base/Handle.h"
#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {
namespace {

void check(heif_error error) {
    if (error.code == heif_error_Ok) return;
    const bool lacksMemory = error.code == heif_error_Memory_allocation_error;
    throw Error(lacksMemory ? ImagingError::tooLarge : ImagingError::malformed,
                "HEIC error " + std::to_string(error.subcode));
}

}  // namespace

/// libheif decodes only whole images, and turns them upright itself.
void vorrelDecode(ByteView file, PixelSink& sink) {
    static const heif_error initialization = heif_init(nullptr);
    check(initialization);

    const Handle<heif_context, heif_context_free> context(heif_context_alloc());
    // One tile at a time: each thread would have a decoder and a stack of its own.
    heif_context_set_max_decoding_threads(context.get(), 0);
    check(heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr));
    heif_image_handle* primary = nullptr;
    check(heif_context_get_primary_image_handle(context.get(), &primary));
    const Handle<heif_image_handle, heif_image_handle_release> ownedPrimary(primary);
    const PixelSize size{heif_image_handle_get_width(primary), heif_image_handle_get_height(primary)};
    sink.begin(size, 1, size);

    const bool hasAlpha = heif_image_handle_has_alpha_channel(primary);
    const Handle<heif_decoding_options, heif_decoding_options_free> options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = true;
    heif_image* image = nullptr;
    check(heif_decode_image(primary, &image, heif_colorspace_RGB,
                            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get()));
    const Handle<heif_image, heif_image_release> ownedImage(image);

    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!plane || heif_image_get_width(image, heif_channel_interleaved) < size.width ||
        heif_image_get_height(image, heif_channel_interleaved) < size.height) {
        throw Error(ImagingError::malformed, "smaller than it claims");
    }
    std::vector<Rgba> row(size.width);
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* samples = plane + std::ptrdiff_t{stride} * y;
        for (Rgba& pixel : row) {
            pixel = {samples[0], samples[1], samples[2], hasAlpha ? samples[3] : std::uint8_t{255}};
            samples += hasAlpha ? 4 : 3;
        }
        sink.write(0, y, 1, row);
    }
}

}  // namespace vorrel::imaging

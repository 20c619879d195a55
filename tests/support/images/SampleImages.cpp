#include "tests/support/images/SampleImages.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <libheif/heif.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "base/Handle.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace vorrel {
namespace {

using namespace std::string_literals;

void require(heif_error error) {
    if (error.code != heif_error_Ok) throw std::runtime_error(error.message);
}

Bytes bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

Bytes pngChunk(const Bytes& type, const Bytes& data) {
    const Bytes body = type + data;
    return bigEndian(data.size()) + body +
           bigEndian(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

}  // namespace

Bitmap sampleBitmap(PixelSize size) {
    constexpr Rgba quarters[2][2]{{sampleRed, sampleGreen}, {sampleBlue, sampleWhite}};
    Bitmap bitmap(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) bitmap.at(x, y) = quarters[2 * y >= size.height][2 * x >= size.width];
    }
    return bitmap;
}

Bytes samplePng(PixelSize size) {
    return encodePng(sampleBitmap(size));
}

Bytes sampleTiff(PixelSize size) {
    return encodeTiff(sampleBitmap(size));
}

Bytes sampleJpeg(PixelSize size, int orientation) {
    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&jpeg);
    unsigned char* file = nullptr;
    unsigned long fileSize = 0;
    jpeg_mem_dest(&jpeg, &file, &fileSize);
    jpeg.image_width = size.width;
    jpeg.image_height = size.height;
    jpeg.input_components = 4;
    jpeg.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&jpeg);
    jpeg_start_compress(&jpeg, true);

    // One directory with one entry: the orientation, as one short.
    const Bytes exif =
        "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01"s + bigEndian(orientation << 16) + bigEndian(0);
    jpeg_write_marker(&jpeg, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()), exif.size());
    Bitmap bitmap = sampleBitmap(size);
    for (int y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<JSAMPROW>(&bitmap.at(0, y));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    const Handle<unsigned char, ::free> ownedFile(file);
    return {reinterpret_cast<const char*>(file), fileSize};
}

Bytes sampleHeic(PixelSize size) {
#ifdef __SANITIZE_ADDRESS__
    // The HEVC encoder, which only the tests use, leaks whenever it is opened.
    const __lsan::ScopedDisabler ignoreLeaks;
#endif
    heif_image* image = nullptr;
    require(heif_image_create(size.width, size.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image));
    const Handle<heif_image, heif_image_release> ownedImage(image);
    require(heif_image_add_plane(image, heif_channel_interleaved, size.width, size.height, 8));
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const Bitmap bitmap = sampleBitmap(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) std::memcpy(plane + y * stride + 3 * x, &bitmap.at(x, y), 3);
    }

    const Handle<heif_context, heif_context_free> context(heif_context_alloc());
    heif_encoder* encoder = nullptr;
    require(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder));
    const Handle<heif_encoder, heif_encoder_release> ownedEncoder(encoder);
    require(heif_encoder_set_parameter(encoder, "preset", "ultrafast"));
    require(heif_context_encode_image(context.get(), image, encoder, nullptr, nullptr));

    Bytes file;
    heif_writer writer{1, [](heif_context*, const void* data, std::size_t count, void* target) {
                           static_cast<Bytes*>(target)->append(static_cast<const char*>(data), count);
                           return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
                       }};
    require(heif_context_write(context.get(), &writer, &file));
    return file;
}

Bytes samplePdf(PixelSize size, int rotation) {
    using std::to_string;
    const std::string drawing = to_string(size.width / 2) + " 0 0 " + to_string(size.height / 2) +
                                " 0 0 cm 1 0 0 rg 0 1 1 1 re f 0 1 0 rg 1 1 1 1 re f 0 0 1 rg 0 0 1 1 re f";
    const std::string objects[]{"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                "<</Type/Page/Parent 2 0 R/Contents 4 0 R/MediaBox[0 0 " + to_string(size.width) + " " +
                                    to_string(size.height) + "]/Rotate " + to_string(rotation) + ">>",
                                "<</Length " + to_string(drawing.size()) + ">>\nstream\n" + drawing + "\nendstream"};

    Bytes file = "%PDF-1.4\n";
    Bytes table = "xref\n0 5\n0000000000 65535 f \n";
    int number = 0;
    for (const std::string& object : objects) {
        const std::string offset = to_string(file.size());
        table += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
        file += to_string(++number) + " 0 obj\n" + object + "\nendobj\n";
    }
    return file + table + "trailer\n<</Size 5/Root 1 0 R>>\nstartxref\n" + to_string(file.size()) + "\n%%EOF\n";
}

Bytes noisePng(PixelSize size) {
    std::minstd_rand random;
    Bitmap bitmap(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const auto bits = random();
            bitmap.at(x, y) = {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), 255};
        }
    }
    return encodePng(bitmap);
}

Bytes decompressionBombPng(int side) {
    const std::vector<Bytef> rows(side * (1 + side / 8));  // A filter byte, then one bit of grey for each pixel.
    uLongf size = MiB;
    Bytes compressed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, rows.data(), rows.size(), Z_BEST_SPEED);
    compressed.resize(size);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", bigEndian(side) + bigEndian(side) + "\x01\0\0\0\0"s) +
           pngChunk("IDAT", compressed) + pngChunk("IEND", "");
}

}  // namespace vorrel

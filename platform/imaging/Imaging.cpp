#include "platform/imaging/Imaging.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Ranges.h"
#include "platform/imaging/Downscaler.h"
#include "platform/imaging/Orientation.h"
#include "platform/imaging/PixelSink.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

using namespace imaging;
using namespace std::string_view_literals;

void requireAcceptable(PixelSize size, std::int64_t maximumPixels) {
    // Decoders and the downscaler need memory by the row and by the column as well.
    constexpr int maximumSide = 1'000'000;
    if (size.width < 1 || size.height < 1) throw Error(ImagingError::malformed, "no pixels");
    if (size.area() > maximumPixels || std::max(size.width, size.height) > maximumSide) {
        throw Error(ImagingError::tooLarge);
    }
}

class ThumbnailSink : public PixelSink {
public:
    int neededSide() const override { return thumbnailSide; }

    void begin(PixelSize size, int orientation, PixelSize delivered) override {
        requireAcceptable(size, maximumImagePixels);
        size_ = size;
        orientation_ = orientation;
        const double scale = std::min(1.0, double{thumbnailSide} / std::max(size.width, size.height));
        const auto scaled = [&](int side, int most) { return std::clamp<int>(std::lround(side * scale), 1, most); };
        downscaler_.emplace(delivered,
                            PixelSize{scaled(size.width, delivered.width), scaled(size.height, delivered.height)});
    }

    void write(int x, int y, int step, std::span<const Rgba> pixels) override { downscaler_->add(x, y, step, pixels); }

    Thumbnail finish() const {
        return {encodePng(upright(downscaler_->result(), orientation_)), uprightSize(size_, orientation_)};
    }

private:
    PixelSize size_;
    int orientation_ = 1;
    std::optional<Downscaler> downscaler_;
};

class BitmapSink : public PixelSink {
public:
    explicit BitmapSink(std::int64_t maximumPixels) : maximumPixels_(maximumPixels) {}

    int neededSide() const override { return std::numeric_limits<int>::max(); }

    void begin(PixelSize size, int orientation, PixelSize) override {
        requireAcceptable(size, maximumPixels_);
        orientation_ = orientation;
        bitmap_ = Bitmap(size);
    }

    void write(int x, int y, int step, std::span<const Rgba> pixels) override {
        for (const Rgba pixel : pixels) {
            bitmap_.at(x, y) = pixel;
            x += step;
        }
    }

    Bitmap finish() { return upright(std::move(bitmap_), orientation_); }

private:
    std::int64_t maximumPixels_;
    int orientation_ = 1;
    Bitmap bitmap_;
};

/// The libraries behind HEIC and PDF would more than double what every run of the helper maps and the time it takes to
/// start, so they are modules.
Decoder& moduleDecoder(const char* fileName) {
    return *reinterpret_cast<Decoder*>(moduleEntry(fileName, "vorrelDecode"));
}

Decoder& decoderFor(ByteView file) {
    const auto format = detectImageFormat(file);
    if (format == ImageFormat::png) return *codecs().decodePng;
    if (format == ImageFormat::jpeg) return *codecs().decodeJpeg;
    if (format == ImageFormat::tiff) return *codecs().decodeTiff;
    if (format == ImageFormat::heic) return moduleDecoder("HeicDecoder.so");
    throw Error(ImagingError::malformed, "unknown format");
}

/// Whether the file's first box names a brand of HEVC-coded images; AVIF shares the container but not these.
bool isHeic(ByteView file) {
    if (file.size() < 12 || file.substr(4, 4) != "ftyp") return false;
    constexpr std::array brands{"heic"sv, "heix"sv, "heim"sv, "heis"sv, "hevc"sv, "hevx"sv};
    const ByteView box = file.substr(0, static_cast<unsigned char>(file[3]));
    for (std::size_t offset = 8; offset < box.size(); offset += 4) {
        if (contains(brands, box.substr(offset, 4))) return true;
    }
    return false;
}

Thumbnail thumbnailBy(Decoder& decode, ByteView file) {
    ThumbnailSink sink;
    decode(file, sink);
    return sink.finish();
}

}  // namespace

void* imaging::moduleEntry(const char* fileName, const char* entryName) {
    void* library = dlopen((places::privatePrograms() / fileName).c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* entry = library ? dlsym(library, entryName) : nullptr;
    if (!entry) throw Error(ImagingError::decoderUnavailable, dlerror());
    return entry;
}

std::optional<ImageFormat> detectImageFormat(ByteView file) {
    if (file.starts_with("\x89PNG\r\n\x1a\n")) return ImageFormat::png;
    if (file.starts_with("\xff\xd8\xff")) return ImageFormat::jpeg;
    if (contains(std::array{"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv}, file.substr(0, 4))) return ImageFormat::tiff;
    if (isHeic(file)) return ImageFormat::heic;
    return std::nullopt;
}

Thumbnail makeThumbnail(ByteView file) {
    return thumbnailBy(decoderFor(file), file);
}

Thumbnail makePdfThumbnail(ByteView pdf) {
    return thumbnailBy(moduleDecoder("PdfDecoder.so"), pdf);
}

Bitmap decodeImage(ByteView file, std::int64_t maximumPixels) {
    BitmapSink sink(maximumPixels);
    decoderFor(file)(file, sink);
    return sink.finish();
}

Bytes encodePng(BitmapView bitmap) {
    return codecs().encodePng(bitmap);
}

Bytes encodeTiff(BitmapView bitmap) {
    return codecs().encodeTiff(bitmap);
}

}  // namespace vorrel

#include <tiffio.h>

#include <algorithm>
#include <limits>

#include "base/Handle.h"
#include "base/Require.h"
#include "base/ScopeExit.h"
#include "platform/imaging/PixelSink.h"

namespace vorrel {
namespace {

using imaging::PixelSink;

/// What libtiff sees as a file: `input` when reading, `output` when writing.
struct MemoryFile {
    ByteView input;
    Bytes output;
    toff_t position = 0;

    static MemoryFile& of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }
    static toff_t size(thandle_t handle) { return of(handle).input.size() + of(handle).output.size(); }

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t count) {
        MemoryFile& file = of(handle);
        if (file.position > file.input.size()) return 0;
        count = file.input.copy(static_cast<char*>(buffer), count, file.position);
        file.position += count;
        return count;
    }

    static tmsize_t write(thandle_t handle, void* buffer, tmsize_t count) {
        MemoryFile& file = of(handle);
        if (file.position > file.output.size()) file.output.resize(file.position);
        file.output.replace(file.position, count, static_cast<const char*>(buffer), count);
        file.position += count;
        return count;
    }

    static toff_t seek(thandle_t handle, toff_t offset, int from) {
        toff_t& position = of(handle).position;
        return position = offset + (from == SEEK_CUR ? position : from == SEEK_END ? size(handle) : 0);
    }

    /// Spares libtiff a copy of each strip. It never writes to a mapping.
    static int map(thandle_t handle, void** base, toff_t* length) {
        *base = const_cast<char*>(of(handle).input.data());
        *length = of(handle).input.size();
        return true;
    }

    Handle<TIFF, TIFFClose> open(const char* mode) {
        const Handle<TIFFOpenOptions, TIFFOpenOptionsFree> options(TIFFOpenOptionsAlloc());
        if (!options) throw std::bad_alloc();
        const auto swallow = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), swallow, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), swallow, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), imaging::maximumDecoderBytes);
        const auto close = [](thandle_t) { return 0; };
        const auto unmap = [](thandle_t, void*, toff_t) {};
        return Handle<TIFF, TIFFClose>(
            TIFFClientOpenExt("image", mode, this, read, write, seek, close, size, map, unmap, options.get()));
    }
};

/// Reads any kind of TIFF through libtiff's conversion to eight-bit colour.
class TiffReader {
public:
    TiffReader(TIFF* tiff, PixelSink& sink) : tiff_(tiff), sink_(sink) {}

    void read() {
        keepAlphaAsStored();
        char message[1024];
        require(TIFFRGBAImageBegin(&image_, tiff_, /*stop on error=*/true, message), ImagingError::malformed, "TIFF");
        const ScopeExit release([&] { TIFFRGBAImageEnd(&image_); });
        require(std::max(image_.width, image_.height) <= std::numeric_limits<int>::max(), ImagingError::tooLarge,
                "TIFF");
        const PixelSize size{int(image_.width), int(image_.height)};
        sink_.begin(size, image_.orientation, size);

        image_.req_orientation = image_.orientation;
        row_.resize(image_.width);
        const bool hasPlainRows = !TIFFIsTiled(tiff_) && image_.isContig && image_.photometric != PHOTOMETRIC_YCBCR;
        hasPlainRows ? readRows() : readBands();
    }

private:
    /// libtiff multiplies colours by a separate alpha, which loses them, unless it is told that this was done already.
    void keepAlphaAsStored() {
        std::uint16_t count = 0;
        const std::uint16_t* kinds = nullptr;
        if (!TIFFGetField(tiff_, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0) return;
        isPremultiplied_ = kinds[0] == EXTRASAMPLE_ASSOCALPHA;
        if (kinds[0] != EXTRASAMPLE_UNASSALPHA) return;
        std::vector<std::uint16_t> claimed(kinds, kinds + count);
        claimed[0] = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tiff_, TIFFTAG_EXTRASAMPLES, count, claimed.data());
    }

    /// Needs little memory even if the whole image is one strip.
    void readRows() {
        const tmsize_t rowBytes = TIFFScanlineSize(tiff_);
        require(rowBytes > 0 && rowBytes <= imaging::maximumDecoderBytes, ImagingError::malformed, "TIFF");
        std::vector<unsigned char> stored(rowBytes);
        std::vector<std::uint32_t> converted(image_.width);
        for (std::uint32_t y = 0; y < image_.height; ++y) {
            require(TIFFReadScanline(tiff_, stored.data(), y) == 1, ImagingError::malformed, "TIFF");
            image_.put.contig(&image_, converted.data(), 0, y, image_.width, 1, 0, 0, stored.data());
            deliver(y, converted.data());
        }
    }

    /// A strip or a row of tiles at a time.
    void readBands() {
        std::uint32_t bandHeight = 0;
        TIFFGetFieldDefaulted(tiff_, TIFFIsTiled(tiff_) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &bandHeight);
        bandHeight = std::clamp<std::uint32_t>(bandHeight, 1, image_.height);
        std::vector<std::uint32_t> band(std::size_t{image_.width} * bandHeight);
        for (std::uint32_t top = 0; top < image_.height; top += bandHeight) {
            const std::uint32_t rows = std::min(bandHeight, image_.height - top);
            image_.row_offset = int(top);
            require(TIFFRGBAImageGet(&image_, band.data(), image_.width, rows), ImagingError::malformed, "TIFF");
            for (std::size_t row = 0; row < rows; ++row) deliver(top + row, &band[row * image_.width]);
        }
    }

    void deliver(std::uint32_t y, const std::uint32_t* packed) {
        std::transform(packed, packed + row_.size(), row_.begin(), [this](std::uint32_t pixel) {
            const std::uint8_t alpha = TIFFGetA(pixel);
            const auto colour = [&](std::uint32_t value) -> std::uint8_t {
                return isPremultiplied_ && alpha > 0 ? std::min(255u, (value * 255 + alpha / 2) / alpha) : value;
            };
            return Rgba{colour(TIFFGetR(pixel)), colour(TIFFGetG(pixel)), colour(TIFFGetB(pixel)), alpha};
        });
        sink_.write(0, int(y), 1, row_);
    }

    TIFF* tiff_;
    PixelSink& sink_;
    TIFFRGBAImage image_{};
    bool isPremultiplied_ = false;
    std::vector<Rgba> row_;
};

}  // namespace

void imaging::decodeTiff(ByteView file, PixelSink& sink) {
    MemoryFile memory{.input = file};
    const auto tiff = memory.open("r");
    require(tiff != nullptr, ImagingError::malformed, "TIFF");
    TiffReader(tiff.get(), sink).read();
}

Bytes imaging::writeTiff(BitmapView bitmap) {
    constexpr int rowsPerStrip = 64;
    constexpr std::uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    const auto [width, height] = bitmap.size;
    MemoryFile memory;
    auto tiff = memory.open("w");
    require(tiff && width > 0 && height > 0, ImagingError::encodingFailed, "TIFF");
    for (const auto& [tag, value] : {std::pair<int, int>{TIFFTAG_IMAGEWIDTH, width},
                                     {TIFFTAG_IMAGELENGTH, height},
                                     {TIFFTAG_BITSPERSAMPLE, 8},
                                     {TIFFTAG_SAMPLESPERPIXEL, 4},
                                     {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB},
                                     {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
                                     {TIFFTAG_ROWSPERSTRIP, rowsPerStrip},
                                     {TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE},
                                     {TIFFTAG_ZIPQUALITY, 1}}) {
        TIFFSetField(tiff.get(), tag, value);
    }
    TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, 1, &alpha);

    std::vector<std::uint8_t> strip;  // A copy, since libtiff may change what it is given.
    for (int top = 0; top < height; top += rowsPerStrip) {
        strip.assign(bitmap.row(top), bitmap.row(std::min(height, top + rowsPerStrip)));
        require(TIFFWriteEncodedStrip(tiff.get(), top / rowsPerStrip, strip.data(), std::ssize(strip)) > 0,
                ImagingError::encodingFailed, "TIFF");
    }
    require(TIFFFlush(tiff.get()), ImagingError::encodingFailed, "TIFF");
    tiff.reset();
    return std::move(memory.output);
}

}  // namespace vorrel

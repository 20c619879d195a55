#pragma once

#include <optional>

#include "base/Bytes.h"
#include "base/Error.h"
#include "platform/imaging/Bitmap.h"

// Reading and writing image files held in memory. Everything here may be called from any thread, takes its input for
// hostile, writes nothing to standard error, and throws Error<ImagingError> or std::bad_alloc when it fails.
namespace vorrel {

enum class ImagingError {
    /// Not a file of a supported format, or a damaged one.
    malformed,
    /// It has more pixels, or needs more memory, than is allowed.
    tooLarge,
    /// The module that reads HEIC or PDF could not be loaded.
    decoderUnavailable,
    encodingFailed,
};

enum class ImageFormat { png, jpeg, tiff, heic };

/// A small file can claim any size, so larger images are refused before a pixel is decoded.
inline constexpr std::int64_t maximumImagePixels = 200'000'000;
/// The longer side of a thumbnail. Nothing is enlarged to reach it.
inline constexpr int thumbnailSide = 320;

struct Thumbnail {
    /// Upright.
    Bytes png;
    /// The size of the full image as it is displayed; for a PDF, that of the thumbnail itself.
    PixelSize imageSize;
};

/// The format that the first bytes announce. Nothing more is checked.
std::optional<ImageFormat> detectImageFormat(ByteView file);

/// Decodes the whole image, which proves it sound, without holding it in memory where the format allows that.
Thumbnail makeThumbnail(ByteView file);

/// The first page on white, at no more than a pixel for each point.
Thumbnail makePdfThumbnail(ByteView pdf);

/// The upright image at its full size, which takes four bytes for each pixel.
Bitmap decodeImage(ByteView file, std::int64_t maximumPixels = maximumImagePixels);

/// Both are lossless and favour speed over size.
Bytes encodePng(BitmapView bitmap);
Bytes encodeTiff(BitmapView bitmap);

/// The upright image as a PNG file.
inline Bytes convertToPng(ByteView file) {
    return encodePng(decodeImage(file));
}

}  // namespace vorrel

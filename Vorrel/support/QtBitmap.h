#pragma once

#include <QImage>

#include "platform/imaging/Imaging.h"

// The border between the platform's bitmaps and QImage.
namespace vorrel {

/// A copy in the format that Qt paints fastest: RGB32 if every pixel is opaque, else premultiplied ARGB.
inline QImage toQImage(BitmapView bitmap) {
    std::uint8_t alpha = 255;
    for (std::int64_t pixel = 0; pixel < bitmap.size.area(); ++pixel) alpha &= bitmap.bytes[sizeof(Rgba) * pixel + 3];
    return QImage(bitmap.bytes, bitmap.size.width, bitmap.size.height, QImage::Format_RGBA8888)
        .convertToFormat(alpha == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

/// Throws Error<ImagingError>, for a null image too. An image that is moved in is not copied.
inline Bytes encodePng(QImage image) {
    image.convertTo(QImage::Format_RGBA8888);
    if (image.isNull()) throw Error(ImagingError::encodingFailed, "no image");
    return encodePng(BitmapView{{image.width(), image.height()}, image.constBits()});
}

}  // namespace vorrel

#pragma once

#include "platform/imaging/Imaging.h"

// Image files made on the spot. Link vorrel_sample_images.
namespace vorrel {

inline constexpr Rgba sampleRed{255, 0, 0, 255};
inline constexpr Rgba sampleGreen{0, 255, 0, 255};
inline constexpr Rgba sampleBlue{0, 0, 255, 255};
inline constexpr Rgba sampleWhite{255, 255, 255, 255};

/// Four quarters: red and green above, blue and white below. The files below store this picture.
Bitmap sampleBitmap(PixelSize size);

Bytes samplePng(PixelSize size);
/// `orientation` is the Exif number: 6 shows the stored picture turned clockwise by a quarter.
Bytes sampleJpeg(PixelSize size, int orientation = 1);
Bytes sampleTiff(PixelSize size);
/// Each side must be even and at least 64.
Bytes sampleHeic(PixelSize size);
/// One page of that many points, shown turned clockwise by `rotation` degrees. The white quarter is left unpainted.
Bytes samplePdf(PixelSize size, int rotation = 0);

/// Opaque noise, which takes three bytes of file for each pixel.
Bytes noisePng(PixelSize size);
/// A sound PNG of `side` × `side` black pixels, 400 million by default, in a few hundred kilobytes. `side` is a
/// multiple of 8.
Bytes decompressionBombPng(int side = 20'000);

}  // namespace vorrel

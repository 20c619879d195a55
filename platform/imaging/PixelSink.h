#pragma once

#include <span>

#include "platform/imaging/Imaging.h"

/// What the files of this folder share; the rest of the program uses Imaging.h.
namespace vorrel::imaging {

/// Receives an image from a decoder, piece by piece and as it is stored.
class PixelSink {
public:
    virtual ~PixelSink() = default;

    /// A decoder that can shrink cheaply may do so, as long as the longer side keeps this many pixels.
    virtual int neededSide() const = 0;

    /// Comes first, before the decoder spends memory or time on pixels, and throws to refuse the image. `orientation`
    /// is the Exif number; `delivered` is smaller than `size` if the decoder shrinks.
    virtual void begin(PixelSize size, int orientation, PixelSize delivered) = 0;

    /// Pixels of row `y`, from column `x` on, `step` columns apart. Each pixel comes once, in any order.
    virtual void write(int x, int y, int step, std::span<const Rgba> pixels) = 0;
};

using Decoder = void(ByteView file, PixelSink& sink);

Decoder decodePng, decodeJpeg, decodeTiff;

/// The one entry point of a module in modules/. It is looked up by name, never linked.
extern "C" Decoder vorrelDecode;

/// What a decoder may allocate in one piece, where its library lets us say.
inline constexpr std::int64_t maximumDecoderBytes = 512 * MiB;

}  // namespace vorrel::imaging

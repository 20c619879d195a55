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
using Encoder = Bytes(BitmapView bitmap);

Decoder decodePng, decodeJpeg, decodeTiff;
Encoder writePng, writeTiff;

/// The formats that most images come in, and the one that every thumbnail goes out in.
struct Codecs {
    Decoder* decodePng;
    Decoder* decodeJpeg;
    Decoder* decodeTiff;
    Encoder* encodePng;
    Encoder* encodeTiff;
};

/// Linked into most programs (LinkedCodecs.cpp). The capture helper, which mostly reads text, defines its own instead
/// and loads the module ImageCodecs.so on first use. Only the files that fill a Codecs may name the functions above:
/// anything else that did would bring their libraries back into the helper's start.
const Codecs& codecs();

/// Loads a module of modules/ once and for good, and finds its entry point. Throws
/// Error<ImagingError::decoderUnavailable>.
void* moduleEntry(const char* fileName, const char* entryName);

/// The one entry point of a decoding module in modules/. It is looked up by name, never linked.
extern "C" Decoder vorrelDecode;
/// That of ImageCodecs.so.
extern "C" const Codecs vorrelCodecs;

/// What a decoder may allocate in one piece, where its library lets us say.
inline constexpr std::int64_t maximumDecoderBytes = 512 * MiB;

}  // namespace vorrel::imaging

// Nothing else may be in this file: a program that links a codecs() of its own must never need it (PixelSink.h).

#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {

const Codecs& codecs() {
    static constexpr Codecs linked{decodePng, decodeJpeg, decodeTiff, writePng, writeTiff};
    return linked;
}

}  // namespace vorrel::imaging

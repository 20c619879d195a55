#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {

extern "C" const Codecs vorrelCodecs{decodePng, decodeJpeg, decodeTiff, writePng, writeTiff};

}  // namespace vorrel::imaging

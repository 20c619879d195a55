// The codecs of a program that seldom needs them, which is why PNG, JPEG and TIFF cost a text copy nothing.

#include "platform/imaging/PixelSink.h"

namespace vorrel::imaging {

const Codecs& codecs() {
    static const Codecs& loaded = *static_cast<const Codecs*>(moduleEntry("ImageCodecs.so", "vorrelCodecs"));
    return loaded;
}

}  // namespace vorrel::imaging

#include "VerazAda/model/CaptureContentStrategy.h"

#include <algorithm>

#include "base/Ranges.h"

namespace vorrel {

CaptureContentStrategy selectContentStrategy(const PasteboardTypes& types) {
    using namespace RichObjectUTI;
    const auto isOffered = [&](std::string_view type) { return contains(types, type); };
    if (isOffered(fileURL)) return CaptureContentStrategy::file;
    if (std::ranges::any_of(graphicTypes, isOffered)) return CaptureContentStrategy::graphic;
    if (isOffered(rtf) || isOffered(html) || std::ranges::any_of(plainTextTypes, isOffered))
        return CaptureContentStrategy::text;
    if (std::ranges::any_of(imageTypes, isOffered)) return CaptureContentStrategy::image;
    return CaptureContentStrategy::none;
}

}  // namespace vorrel

#include "VerazAda/model/RichObjectUTI.h"

#include <algorithm>

#include "base/Ranges.h"

namespace vorrel {

std::vector<std::string_view> RichObjectUTI::orderedTypesPresent(const PasteboardTypes& types) {
    std::vector<std::string_view> present;
    for (const std::string_view type : preferredTypeOrder) {
        if (contains(types, type)) present.push_back(type);
    }
    return present;
}

std::string_view RichObjectUTI::fileExtension(std::string_view type) {
    if (contains(graphicTypes, type)) return "pdf";
    if (type == tiff || type == "public.tif") return "tiff";
    if (type == png) return "png";
    if (type == jpeg || type == "public.jpg") return "jpg";
    if (contains(plainTextTypes, type)) return "txt";
    return "bin";
}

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

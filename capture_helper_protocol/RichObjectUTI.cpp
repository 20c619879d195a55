#include "capture_helper_protocol/RichObjectUTI.h"

#include "base/Encoding.h"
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
    if (type == tiff || type == tif) return "tiff";
    if (type == png) return "png";
    if (type == jpeg || type == jpg) return "jpg";
    if (contains(plainTextTypes, type)) return "txt";
    return "bin";
}

std::string_view RichObjectUTI::imageFileExtension(std::string_view type) {
    return type == heic ? "heic" : fileExtension(type);
}

std::optional<std::string> RichObjectUTI::decodeText(Bytes bytes, std::string_view type) {
    const bool isExternal = type == utf16ExternalPlainText;
    if (!isExternal && type != utf16PlainText)
        return isValidUtf8(bytes) ? std::optional(std::move(bytes)) : std::nullopt;

    // Without a byte-order mark the external form is big-endian, and the other that of the computer it was copied on.
    using enum std::endian;
    auto decoded = decodeUtf16(bytes, isExternal ? big : little);
    return decoded ? decoded : decodeUtf16(bytes, isExternal ? little : big);
}

}  // namespace vorrel

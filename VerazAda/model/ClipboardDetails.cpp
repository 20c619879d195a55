#include "VerazAda/model/ClipboardDetails.h"

#include "VerazAda/text/Text.h"
#include "base/Strings.h"

namespace vorrel {

bool ClipboardSourceApplication::operator==(const ClipboardSourceApplication& other) const {
    return text::equivalent(bundleIdentifier, other.bundleIdentifier) &&
           text::equivalent(displayName, other.displayName);
}

std::string ClipboardRichObjectDetails::formatLabel() const {
    const std::string_view lastComponent = split(strip(primaryUTI, "."), '.').back();
    return lastComponent.empty() ? "Graphic" : text::uppercased(lastComponent);
}

bool ClipboardFileReference::operator==(const ClipboardFileReference& other) const {
    return text::equivalent(path, other.path) && text::equivalent(displayName, other.displayName);
}

std::int64_t ClipboardRichObjectDetails::totalByteCount() const {
    std::int64_t total = 0;
    for (const auto& representation : representations) total += representation.byteCount;
    return total;
}

}  // namespace vorrel

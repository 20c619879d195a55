#include "VerazAda/model/ClipboardDetails.h"

#include "VerazAda/text/Text.h"
#include "base/Strings.h"

namespace vorrel {

std::string ClipboardRichObjectDetails::formatLabel() const {
    const std::string_view lastComponent = split(strip(primaryUTI, "."), '.').back();
    return lastComponent.empty() ? "Graphic" : text::uppercased(lastComponent);
}

std::int64_t ClipboardRichObjectDetails::totalByteCount() const {
    std::int64_t total = 0;
    for (const auto& representation : representations) total += representation.byteCount;
    return total;
}

}  // namespace vorrel

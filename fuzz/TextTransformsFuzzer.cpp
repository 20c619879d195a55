#include "VerazAda/tools/ClipTransform.h"
#include "base/Encoding.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {

void fuzz(ByteView input) {
    using enum ClipTransform;
    const std::string text = asText(input);
    availableTransforms(text);
    for (const ClipTransform transform : {cleanedLink, trimmed, upperCase, lowerCase}) {
        const std::string result = applyTransform(text, transform);
        require(isValidUtf8(result), "a transformed text is well formed");
        require(applyTransform(result, transform) == result, "transforming again changes nothing");
    }

    const std::string link = applyTransform(text, cleanedLink);
    require(link.size() <= text.size(), "cleaning a link adds nothing");
    require(!isCleanableLink(link), "a cleaned link has no trackers");
}

}  // namespace vorrel

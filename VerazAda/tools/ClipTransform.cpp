#include "VerazAda/tools/ClipTransform.h"

#include <array>

#include "VerazAda/text/Text.h"
#include "VerazAda/tools/TransformEngine.h"

namespace vorrel {

std::string_view title(ClipTransform transform) {
    static constexpr std::array titles{"Paste Link Without Trackers", "Paste Trimmed",      "Paste as Pretty JSON",
                                       "Paste as Minified JSON",      "Paste as UPPERCASE", "Paste as lowercase"};
    return titles.at(static_cast<std::size_t>(transform));
}

std::vector<ClipTransform> availableTransforms(std::string_view text) {
    using enum ClipTransform;
    const std::string_view core = text::trimmed(text);
    std::vector<ClipTransform> offered;
    if (isCleanableLink(core)) offered.push_back(cleanedLink);
    if ((core.starts_with('{') || core.starts_with('[')) && TransformEngine::minifiedJSON(core))
        offered.insert(offered.end(), {jsonPretty, jsonMinified});
    if (TransformEngine::cleanWhitespace(text) != text) offered.push_back(trimmed);
    return offered;
}

std::string applyTransform(std::string_view text, ClipTransform transform) {
    using namespace TransformEngine;
    switch (transform) {
    case ClipTransform::cleanedLink: return cleanLink(text);
    case ClipTransform::trimmed: return cleanWhitespace(text);
    case ClipTransform::jsonPretty: return prettyPrintedJSON(text::trimmed(text)).value_or(std::string(text));
    case ClipTransform::jsonMinified: return minifiedJSON(text::trimmed(text)).value_or(std::string(text));
    case ClipTransform::upperCase: return convertCase(text, CaseStyle::upper);
    case ClipTransform::lowerCase: return convertCase(text, CaseStyle::lower);
    }
    return std::string(text);
}

bool isCleanableLink(std::string_view text) {
    return (text.starts_with("http://") || text.starts_with("https://")) && text.find('\n') == text.npos &&
           TransformEngine::cleanLink(text) != text;
}

}  // namespace vorrel

#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "VerazAda/admission/SecretDetector.h"
#include "VerazAda/tools/SafePasteReview.h"
#include "base/Encoding.h"
#include "tests/support/Samples.h"

// Made-up credentials. They are assembled at run time so that no scanner takes this repository for a leak.
namespace vorrel {

inline std::string sampleAccessKey() {
    return "AKIA" + repeated("Q7", 8);
}

inline std::string sampleWebToken() {
    return "eyJ" + repeated("a", 6) + ".bbbb.cccc";
}

/// `keyword` is "BEGIN" or "END".
inline std::string keyMarker(const std::string& keyword, const std::string& qualifier = "") {
    return "-----" + keyword + " " + qualifier + "PRIVATE KEY-----";
}

/// A detector whose engine really fails, by overflowing its stack, on `overflowingText()`.
inline SecretDetector fragileDetector() {
    return SecretDetector({{SecretDetector::Reason::jwt, u"a", text::Regex("(((a))){2,}b")}});
}

inline std::string overflowingText() {
    return std::string(500'000, 'a');
}

/// A credential that the detector finds in a redacted text outside every placeholder, which should not be there.
inline std::optional<std::string> exposedSecret(std::string_view redacted) {
    const std::u16string units = toUtf16(redacted);
    std::vector<text::Range> placeholders;
    for (const std::u16string_view mask : safePastePlaceholders) {
        if (mask == safePastePlaceholder(SafePasteCategory::homePath)) continue;
        for (std::size_t at = units.find(mask); at != units.npos; at = units.find(mask, at + 1))
            placeholders.push_back({at, mask.size()});
    }
    for (const auto& match : SecretDetector::shared().locatedMatches(units)) {
        const text::Range range = match.range;
        if (std::ranges::none_of(placeholders, [&](text::Range mask) {
                return mask.location < range.end() && range.location < mask.end();
            }))
            return toUtf8(std::u16string_view(units).substr(range.location, range.length));
    }
    return std::nullopt;
}

}  // namespace vorrel

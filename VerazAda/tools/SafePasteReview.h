#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorrel {

/// What kind of value was replaced, in the order that a review lists them.
enum class SafePasteCategory {
    structuredCredential,
    privateKey,
    credentialURL,
    authorizationHeader,
    sensitiveAssignment,
    homePath,
};

/// What takes the place of a replaced value, by category.
inline constexpr std::array<std::u16string_view, 6> safePastePlaceholders{
    u"<STRUCTURED_CREDENTIAL>", u"<PRIVATE_KEY>", u"<CREDENTIAL>", u"<AUTHORIZATION>", u"<SECRET_VALUE>", u"~"};

inline std::u16string_view safePastePlaceholder(SafePasteCategory category) {
    return safePastePlaceholders.at(static_cast<std::size_t>(category));
}

/// One replaced value. It holds nothing of the value itself.
struct SafePasteFinding {
    SafePasteCategory category;

    bool operator==(const SafePasteFinding&) const = default;
};

struct SafePasteReview {
    std::string redactedText;
    /// One for each replacement, in the order of the text.
    std::vector<SafePasteFinding> findings;

    bool hasFindings() const { return !findings.empty(); }

    /// Holds only the categories that occur.
    std::map<SafePasteCategory, int> categoryCounts() const {
        std::map<SafePasteCategory, int> counts;
        for (const auto& finding : findings) ++counts[finding.category];
        return counts;
    }

    bool operator==(const SafePasteReview&) const = default;
};

/// Why a text could not be checked. It must not be pasted then.
enum class SafePasteRefusal { inputTooLarge, scanFailed };

using SafePasteRedactionResult = std::variant<SafePasteReview, SafePasteRefusal>;

}  // namespace vorrel

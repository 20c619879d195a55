#include "VerazAda/tools/SafePasteRedactor.h"

#include <algorithm>
#include <array>
#include <span>

#include "VerazAda/tools/PrivateKeyBlocks.h"
#include "base/Encoding.h"

namespace vorrel {
namespace {

using enum SafePasteCategory;
using text::Range;
using text::Regex;

std::u16string_view placeholder(SafePasteCategory category) {
    static constexpr std::array placeholders{u"<STRUCTURED_CREDENTIAL>", u"<PRIVATE_KEY>",  u"<CREDENTIAL>",
                                             u"<AUTHORIZATION>",         u"<SECRET_VALUE>", u"~"};
    return placeholders.at(static_cast<std::size_t>(category));
}

/// What an earlier redaction may have left: every placeholder but that of a home path, which is too short to tell.
constexpr std::array credentialCategories{structuredCredential, privateKey, credentialURL, authorizationHeader,
                                          sensitiveAssignment};

/// The schemes that an authorization line names before its credentials; they hide nothing.
constexpr std::array<std::u16string_view, 12> authorizationSchemes{
    u"basic",     u"bearer", u"digest", u"dpop",  u"hoba",   u"mutual",
    u"negotiate", u"ntlm",   u"oauth",  u"token", u"apikey", u"aws4-hmac-sha256"};

bool isSpace(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\f' || unit == u'\v';
}

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isAuthorizationScheme(std::u16string_view word) {
    return std::ranges::any_of(authorizationSchemes, [&](std::u16string_view scheme) {
        return std::ranges::equal(word, scheme, {}, [](char16_t unit) {
            return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
        });
    });
}

/// Whether the pieces of a value around its placeholders hold only what the rule would keep in the clear: white space,
/// and the quotes of an assignment or the scheme of an authorization line. Anything else may be a secret.
bool holdsOnlyOwnWords(SafePasteCategory category, const std::vector<std::u16string_view>& pieces) {
    const auto isBlank = [&](std::u16string_view piece) {
        return std::ranges::all_of(piece, [&](char16_t unit) {
            return isSpace(unit) || (category == sensitiveAssignment && (unit == u'"' || unit == u'\''));
        });
    };
    if (category == authorizationHeader && isAuthorizationScheme(trimmed(pieces.front())))
        return std::all_of(pieces.begin() + 1, pieces.end(), isBlank);
    return std::ranges::all_of(pieces, isBlank);
}

// In each of the patterns, group 1 is the value to replace. They write [\s]* because for \s* the engine pushes a stack
// frame with each character, and they start on the name's own line so that blank lines are not scanned over and over.
//
// A line starts only after a line feed or a carriage return, where values end. The engine also starts one after a
// vertical tab, a form feed and three more: after one of those, a header could begin inside a quoted value, and end
// it. Ruling them out costs a look back at each line, so the patterns come in two forms, and the slower serves only a
// text that holds one of them.

/// The characters after which the engine starts a line, but a value goes on.
constexpr std::u16string_view otherLineEnds = u"\v\f\u0085\u2028\u2029";

std::string lineStart(bool isStrict) {
    return isStrict ? R"(^(?<![\x{B}\x{C}\x{85}\x{2028}\x{2029}]))" : "^";
}

const Regex& authorizationPattern(bool isStrict) {
    static const auto make = [](bool strict) {
        return Regex("(?im)" + lineStart(strict) + R"([\h]*authorization[\s]*[:=][\s]*([^\r\n]+))");
    };
    static const Regex patterns[] = {make(false), make(true)};
    return patterns[isStrict];
}

const Regex& assignmentPattern(bool isStrict) {
    // The cheap test for a separator comes before the search for a telling word in the name, and that search names
    // each word's first letter once: most lines fail one of the two early.
    static const std::string name = R"((?>(?:export[\s]+)?))"
                                    R"((?=[A-Z](?>[A-Z0-9_]*)(?>[\s]*)[:=]))"
                                    R"((?=[A-Z0-9_]*?(?:A(?:PI_?|CCESS_?)KEY|SECRET|TOKEN|P(?:ASSWORD|RIVATE_?KEY))))"
                                    R"((?>[A-Z][A-Z0-9_]*[\s]*)[:=])";
    // The value may stand on a later line, unless that line is an assignment with a value of its own.
    static const std::string gap = R"((?:(?>[\h]*)|(?>[\s]*)(?!)" + name + R"((?>[\s]*)[^#;])))";
    // A value runs on past its closing quote, as it does in a shell: "a"b is one value, and so is what a placeholder
    // would otherwise take the place of beside it.
    static const std::string value = R"(((?>(?:[^\s#;"']++|"[^"\r\n]*+"|'[^'\r\n]*+'|["'])+)))";
    static const auto make = [](bool strict) {
        return Regex("(?im)" + lineStart(strict) + R"((?>[\h]*)(?=[A-Z]))" + name + gap + value);
    };
    static const Regex patterns[] = {make(false), make(true)};
    return patterns[isStrict];
}

/// Ends at the at sign, which leaves the rest of the address open to further matches. Like the detector's pattern, it
/// commits to the first place where a scheme can start.
const Regex& credentialURLPattern() {
    static const Regex pattern(R"((?<![A-Za-z0-9+.-])(?>[A-Za-z0-9+.-]*?\b[A-Za-z][A-Za-z0-9+.-]*))"
                               R"(://[^\s/:@]+:([^\s/@]+)@(?=\S))");
    return pattern;
}

const Regex& homePathPattern() {
    static const Regex pattern(R"((?<![A-Za-z0-9_])(/(?:Users|home)/[^/\s]+))");
    return pattern;
}

struct Replacement {
    SafePasteCategory category;
    Range value;
};

/// `text` with each of `replacements`, which are in the order of the text and don't overlap, put in place.
std::u16string replaced(std::u16string_view text, std::span<const Replacement> replacements) {
    std::u16string redacted;
    std::size_t copied = 0;
    for (const auto& [category, value] : replacements) {
        redacted.append(text.substr(copied, value.location - copied)).append(placeholder(category));
        copied = value.end();
    }
    return redacted.append(text.substr(copied));
}

/// Decides what is replaced in a text whose private keys are placeholders already. Candidates are offered strongest
/// first, and one that overlaps an earlier one is dropped.
///
/// Placeholders, of an earlier redaction or of those keys, are protected, not what stands beside them: a value that
/// holds one is replaced whole if the rest of it could hide a secret, and is otherwise taken as redacted. A second
/// redaction so finds the value that the first left, and leaves it.
class Redaction {
public:
    explicit Redaction(std::u16string_view text) : text_(text), taken_(text.size()) {
        for (const auto category : credentialCategories) {
            const std::u16string_view mask = placeholder(category);
            for (std::size_t at = text_.find(mask); at != text_.npos; at = text_.find(mask, at + mask.size()))
                placeholders_.push_back({at, mask.size()});
        }
        std::ranges::sort(placeholders_, {}, &Range::location);
    }

    /// A name stays in the text, but no weaker candidate may take it for a value.
    void offerNamedValues(SafePasteCategory category, const Regex& pattern) {
        for (const auto& match : pattern.matches(text_)) offer(category, match[1].value(), match[0].value());
    }

    /// The rest of the match is left open to weaker candidates. But once a stronger one has taken any of it, the value
    /// would no longer read as one, and is dropped.
    void offerValues(SafePasteCategory category, const Regex& pattern) {
        for (const auto& match : pattern.matches(text_)) {
            if (!isTaken(match[0].value())) offer(category, match[1].value(), match[1].value());
        }
    }

    /// For a token or a home path, which hides no credential beside a placeholder: one that overlaps a placeholder is
    /// dropped.
    void offerOutsidePlaceholders(SafePasteCategory category, Range value) {
        if (placeholdersIn(value).empty() && claim(value)) replacements_.push_back({category, value});
    }

    /// In the order of the text.
    std::vector<Replacement> finish() && {
        std::ranges::sort(replacements_, {}, [](const Replacement& replacement) { return replacement.value.location; });
        return std::move(replacements_);
    }

private:
    /// `extent` ends with `value`.
    void offer(SafePasteCategory category, Range value, Range extent) {
        if (isTaken(extent)) return;
        const std::vector<Range> held = placeholdersIn(value);
        if (!held.empty() && std::ranges::any_of(held, [&](Range mask) { return !contains(value, mask); })) return;
        claim(extent);
        if (held.empty() || !holdsOnlyOwnWords(category, piecesAround(value, held)))
            replacements_.push_back({category, value});
    }

    static bool contains(Range outer, Range inner) {
        return inner.location >= outer.location && inner.end() <= outer.end();
    }

    /// The placeholders that overlap `range`.
    std::vector<Range> placeholdersIn(Range range) const {
        auto first = std::ranges::lower_bound(placeholders_, range.location, {}, &Range::end);
        if (first != placeholders_.end() && first->end() == range.location) ++first;
        std::vector<Range> held;
        for (; first != placeholders_.end() && first->location < range.end(); ++first) held.push_back(*first);
        return held;
    }

    std::vector<std::u16string_view> piecesAround(Range value, const std::vector<Range>& held) const {
        std::vector<std::u16string_view> pieces;
        std::size_t start = value.location;
        for (const Range mask : held) {
            pieces.push_back(text_.substr(start, mask.location - start));
            start = mask.end();
        }
        pieces.push_back(text_.substr(start, value.end() - start));
        return pieces;
    }

    bool isTaken(Range range) const {
        const auto first = taken_.begin() + std::ptrdiff_t(range.location);
        const auto last = first + std::ptrdiff_t(range.length);
        return std::find(first, last, true) != last;
    }

    bool claim(Range range) {
        if (isTaken(range)) return false;
        std::fill_n(taken_.begin() + std::ptrdiff_t(range.location), range.length, true);
        return true;
    }

    std::u16string_view text_;
    std::vector<bool> taken_;
    /// In the order of the text; they don't overlap.
    std::vector<Range> placeholders_;
    std::vector<Replacement> replacements_;
};

/// The detector without the forms that the redactor has finer rules for, which need not run at all.
SecretDetector withoutOwnForms(const SecretDetector& detector) {
    std::vector<SecretDetector::Pattern> patterns = detector.patterns();
    std::erase_if(patterns, [](const SecretDetector::Pattern& pattern) {
        return pattern.reason == SecretDetector::Reason::privateKeyBlock ||
               pattern.reason == SecretDetector::Reason::credentialURL;
    });
    return SecretDetector(std::move(patterns));
}

/// What tokens are made of; some may end in a hyphen.
bool isTokenUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || unit == u'-';
}

/// Longest first, then leftmost. A token takes the token characters before it along, as a web token may start in the
/// middle of a word: left beside the placeholder, they would end at a word boundary, and could read as a token.
std::vector<Range> structuredCredentials(const SecretDetector& detector, std::u16string_view text) {
    std::vector<Range> ranges;
    for (const auto& match : detector.locatedMatches(text)) {
        Range token = match.range;
        for (; token.location > 0 && isTokenUnit(text[token.location - 1]); --token.location) ++token.length;
        ranges.push_back(token);
    }
    std::ranges::sort(
        ranges, [](Range a, Range b) { return a.length != b.length ? a.length > b.length : a.location < b.location; });
    return ranges;
}

}  // namespace

SafePasteRedactor::SafePasteRedactor(std::int64_t maximumInputByteCount, const SecretDetector& secretDetector)
    : maximumInputByteCount_(std::max<std::int64_t>(maximumInputByteCount, 0)),
      secretDetector_(withoutOwnForms(secretDetector)) {}

SafePasteRedactionResult SafePasteRedactor::redact(std::string_view text) const {
    if (std::ssize(text) > maximumInputByteCount_) return SafePasteRefusal::inputTooLarge;
    const std::u16string units = toUtf16(text);
    try {
        // Keys first, since a block swallows whatever it holds: the other rules then read the text as it will stand,
        // and find in it just what a second redaction would find.
        std::vector<Replacement> keys;
        for (const Range block : findPrivateKeyBlocks(units)) keys.push_back({privateKey, block});
        const std::u16string keyless = replaced(units, keys);

        const bool hasOtherLineEnds = keyless.find_first_of(otherLineEnds) != keyless.npos;
        Redaction redaction(keyless);
        redaction.offerNamedValues(authorizationHeader, authorizationPattern(hasOtherLineEnds));
        redaction.offerNamedValues(sensitiveAssignment, assignmentPattern(hasOtherLineEnds));
        redaction.offerValues(credentialURL, credentialURLPattern());
        for (const Range token : structuredCredentials(secretDetector_, keyless))
            redaction.offerOutsidePlaceholders(structuredCredential, token);
        for (const auto& match : homePathPattern().matches(keyless))
            redaction.offerOutsidePlaceholders(homePath, match[1].value());
        const std::vector<Replacement> others = std::move(redaction).finish();

        // A key counts where its placeholder stands, also when a value that holds it was replaced whole.
        std::vector<std::pair<std::size_t, SafePasteCategory>> places;
        std::size_t shrinkage = 0;
        for (const Replacement& key : keys) {
            places.emplace_back(key.value.location - shrinkage, privateKey);
            shrinkage += key.value.length - placeholder(privateKey).size();
        }
        for (const auto& [category, value] : others) places.emplace_back(value.location, category);
        std::ranges::stable_sort(places, {}, [](const auto& place) { return place.first; });

        SafePasteReview review{.redactedText = toUtf8(replaced(keyless, others))};
        for (const auto& [location, category] : places) review.findings.push_back({category});
        return review;
    } catch (const text::TextError&) {
        return SafePasteRefusal::scanFailed;
    }
}

}  // namespace vorrel

#include "VerazAda/tools/SafePasteRedactor.h"

#include <algorithm>
#include <array>
#include <set>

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

// In each of the patterns, group 1 is the value to replace. They write [\s]* because for \s* the engine pushes a stack
// frame with each character, and they start on the name's own line so that blank lines are not scanned over and over.

const Regex& authorizationPattern() {
    static const Regex pattern(R"((?im)^[\h]*authorization[\s]*[:=][\s]*([^\r\n]+))");
    return pattern;
}

const Regex& assignmentPattern() {
    static const std::string name = R"((?:export[\s]+)?)"
                                    R"((?=[A-Z0-9_]*(?:API_?KEY|SECRET|TOKEN|PASSWORD|PRIVATE_?KEY|ACCESS_?KEY)))"
                                    R"((?>[A-Z][A-Z0-9_]*[\s]*)[:=])";
    // The value may stand on a later line, unless that line is an assignment with a value of its own.
    static const std::string gap = R"((?:(?>[\h]*)|(?>[\s]*)(?!)" + name + R"((?>[\s]*)[^#;])))";
    static const Regex pattern(R"((?im)^(?>[\h]*))" + name + gap + R"(("[^"\r\n]*"|'[^'\r\n]*'|[^\s#;]+))");
    return pattern;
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

/// Decides what is replaced. Candidates are offered strongest first, and one that overlaps an earlier one is dropped.
class Redaction {
public:
    explicit Redaction(std::u16string_view text) : text_(text), taken_(text.size()) {}

    void offer(SafePasteCategory category, Range value) { offer(category, value, value); }

    /// A name stays in the text, but no weaker candidate may take it for a value.
    void offerNamedValues(SafePasteCategory category, const Regex& pattern) {
        for (const auto& match : pattern.matches(text_)) offer(category, match[1].value(), match[0].value());
    }

    void offerValues(SafePasteCategory category, const Regex& pattern) {
        for (const auto& match : pattern.matches(text_)) offer(category, match[1].value());
    }

    SafePasteReview finish() && {
        std::ranges::sort(replacements_, {}, [](const Replacement& replacement) { return replacement.value.location; });
        SafePasteReview review;
        std::u16string redacted;
        std::size_t copied = 0;
        for (const auto& [category, value] : replacements_) {
            redacted.append(text_.substr(copied, value.location - copied)).append(placeholder(category));
            copied = value.end();
            review.findings.push_back({category});
        }
        review.redactedText = toUtf8(redacted.append(text_.substr(copied)));
        return review;
    }

private:
    struct Replacement {
        SafePasteCategory category;
        Range value;
    };

    /// `extent` ends with `value`.
    void offer(SafePasteCategory category, Range value, Range extent) {
        if (isMasked(category, text_.substr(value.location, value.length))) {
            claim({extent.location, extent.length - value.length});
            keepMasked(category, value);
        } else if (claim(extent)) {
            replacements_.push_back({category, value});
            if (category == privateKey) keyStarts_.insert(value.location);
        } else if (const auto before = partBeforeKey(extent, value); before && claim(*before)) {
            replacements_.push_back({category, {value.location, before->end() - value.location}});
        }
    }

    /// Whether an earlier redaction left this value. What followed an assignment's closing quote now trails its
    /// placeholder, and a private key is replaced in preference to the value that holds it.
    static bool isMasked(SafePasteCategory category, std::u16string_view value) {
        if (category == privateKey) return false;
        if (value.find(placeholder(privateKey)) != value.npos) return true;
        const std::u16string_view mask = placeholder(category);
        return category == sensitiveAssignment ? value.starts_with(mask) : value == mask;
    }

    /// A weaker candidate may still replace inside a masked value, but not its placeholders or closing quote: without
    /// them the next redaction would read a different value, and replace it.
    void keepMasked(SafePasteCategory category, Range value) {
        const std::u16string_view text = text_.substr(value.location, value.length);
        for (const std::u16string_view mask : {placeholder(privateKey), placeholder(category)}) {
            for (std::size_t found = text.find(mask); found != text.npos; found = text.find(mask, found + mask.size()))
                reserve({value.location + found, mask.size()});
        }
        if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
            reserve({value.end() - 1, 1});
    }

    /// The part of `extent` before a private key that starts inside its value, if that part holds some of the value
    /// besides a quote. Left in the clear, it would read as a whole value once the key is replaced.
    std::optional<Range> partBeforeKey(Range extent, Range value) const {
        const auto first = taken_.begin() + std::ptrdiff_t(extent.location);
        const std::size_t free = std::size_t(std::find(first, first + std::ptrdiff_t(extent.length), true) - first);
        const std::size_t start = extent.length - value.length;
        if (!keyStarts_.contains(extent.location + free) || free <= start) return std::nullopt;
        const std::u16string_view kept = text_.substr(value.location, free - start);
        if (kept == u"\"" || kept == u"'") return std::nullopt;
        return Range{extent.location, free};
    }

    void reserve(Range range) { std::fill_n(taken_.begin() + std::ptrdiff_t(range.location), range.length, true); }

    bool claim(Range range) {
        const auto first = taken_.begin() + std::ptrdiff_t(range.location);
        const auto last = first + std::ptrdiff_t(range.length);
        if (std::find(first, last, true) != last) return false;
        std::fill(first, last, true);
        return true;
    }

    std::u16string_view text_;
    std::vector<bool> taken_;
    std::set<std::size_t> keyStarts_;
    std::vector<Replacement> replacements_;
};

/// Longest first, then leftmost; without the forms that the redactor has finer rules for.
std::vector<Range> structuredCredentials(const SecretDetector& detector, std::u16string_view text) {
    std::vector<Range> ranges;
    for (const auto& [reason, range] : detector.locatedMatches(text)) {
        if (reason != SecretDetector::Reason::privateKeyBlock && reason != SecretDetector::Reason::credentialURL)
            ranges.push_back(range);
    }
    std::ranges::sort(
        ranges, [](Range a, Range b) { return a.length != b.length ? a.length > b.length : a.location < b.location; });
    return ranges;
}

}  // namespace

SafePasteRedactor::SafePasteRedactor(std::int64_t maximumInputByteCount, SecretDetector secretDetector)
    : maximumInputByteCount_(std::max<std::int64_t>(maximumInputByteCount, 0)),
      secretDetector_(std::move(secretDetector)) {}

SafePasteRedactionResult SafePasteRedactor::redact(std::string_view text) const {
    if (std::ssize(text) > maximumInputByteCount_) return SafePasteRefusal::inputTooLarge;
    const std::u16string units = toUtf16(text);
    try {
        Redaction redaction(units);
        for (const Range block : findPrivateKeyBlocks(units)) redaction.offer(privateKey, block);
        redaction.offerNamedValues(authorizationHeader, authorizationPattern());
        redaction.offerNamedValues(sensitiveAssignment, assignmentPattern());
        redaction.offerValues(credentialURL, credentialURLPattern());
        for (const Range token : structuredCredentials(secretDetector_, units))
            redaction.offer(structuredCredential, token);
        redaction.offerValues(homePath, homePathPattern());
        return std::move(redaction).finish();
    } catch (const text::TextError&) {
        return SafePasteRefusal::scanFailed;
    }
}

}  // namespace vorrel

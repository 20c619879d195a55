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
    // The cheap test for a separator comes before the search for a telling word in the name, and that search names
    // each word's first letter once: most lines fail one of the two early.
    static const std::string name = R"((?>(?:export[\s]+)?))"
                                    R"((?=[A-Z](?>[A-Z0-9_]*)(?>[\s]*)[:=]))"
                                    R"((?=[A-Z0-9_]*?(?:A(?:PI_?|CCESS_?)KEY|SECRET|TOKEN|P(?:ASSWORD|RIVATE_?KEY))))"
                                    R"((?>[A-Z][A-Z0-9_]*[\s]*)[:=])";
    // The value may stand on a later line, unless that line is an assignment with a value of its own.
    static const std::string gap = R"((?:(?>[\h]*)|(?>[\s]*)(?!)" + name + R"((?>[\s]*)[^#;])))";
    static const Regex pattern(R"((?im)^(?>[\h]*)(?=[A-Z]))" + name + gap + R"(("[^"\r\n]*"|'[^'\r\n]*'|[^\s#;]+))");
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

    /// Keeps what an earlier redaction put in from being replaced again, alone or with what now stands next to it.
    /// Call it after offering private keys: a key block swallows whatever it holds.
    void protectPlaceholders() {
        for (const auto category :
             {structuredCredential, privateKey, credentialURL, authorizationHeader, sensitiveAssignment}) {
            const std::u16string_view mask = placeholder(category);
            for (std::size_t at = text_.find(mask); at != text_.npos; at = text_.find(mask, at + mask.size()))
                claim({at, mask.size()});
        }
    }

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
        } else {
            // A value that holds an earlier redaction's placeholder is taken as redacted.
            keepMasked(category, value);
        }
    }

    /// Whether an earlier redaction left this value.
    static bool isMasked(SafePasteCategory category, std::u16string_view value) {
        return category != privateKey && value == placeholder(category);
    }

    /// A weaker candidate may still replace inside a masked value, but not its placeholders or closing quote: without
    /// them the next redaction would read a different value, and replace it.
    void keepMasked(SafePasteCategory category, Range value) {
        const std::u16string_view text = text_.substr(value.location, value.length);
        const auto holds = [&](std::u16string_view mask) { return text.find(mask) != text.npos; };
        if (!holds(placeholder(privateKey)) && !holds(placeholder(category))) return;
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

/// The detector without the forms that the redactor has finer rules for, which need not run at all.
SecretDetector withoutOwnForms(const SecretDetector& detector) {
    std::vector<SecretDetector::Pattern> patterns = detector.patterns();
    std::erase_if(patterns, [](const SecretDetector::Pattern& pattern) {
        return pattern.reason == SecretDetector::Reason::privateKeyBlock ||
               pattern.reason == SecretDetector::Reason::credentialURL;
    });
    return SecretDetector(std::move(patterns));
}

/// Longest first, then leftmost.
std::vector<Range> structuredCredentials(const SecretDetector& detector, std::u16string_view text) {
    std::vector<Range> ranges;
    for (const auto& match : detector.locatedMatches(text)) ranges.push_back(match.range);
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
        Redaction redaction(units);
        for (const Range block : findPrivateKeyBlocks(units)) redaction.offer(privateKey, block);
        redaction.protectPlaceholders();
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

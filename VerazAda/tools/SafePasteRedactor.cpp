#include "VerazAda/tools/SafePasteRedactor.h"

#include <algorithm>
#include <array>
#include <optional>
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
    u"BASIC",     u"BEARER", u"DIGEST", u"DPOP",  u"HOBA",   u"MUTUAL",
    u"NEGOTIATE", u"NTLM",   u"OAUTH",  u"TOKEN", u"APIKEY", u"AWS4-HMAC-SHA256"};

/// White space by the Unicode definition, line ends included. All of it lies in the Basic Multilingual Plane.
bool isSpace(char16_t unit) {
    return (unit >= u'\t' && unit <= u'\r') || unit == u' ' || unit == u'\u0085' || unit == u'\u00A0' ||
           unit == u'\u1680' || (unit >= u'\u2000' && unit <= u'\u200A') || unit == u'\u2028' || unit == u'\u2029' ||
           unit == u'\u202F' || unit == u'\u205F' || unit == u'\u3000';
}

/// What the engine starts a line after.
bool isLineEnd(char16_t unit) {
    return (unit >= u'\n' && unit <= u'\r') || unit == u'\u0085' || unit == u'\u2028' || unit == u'\u2029';
}

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

char16_t upper(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? char16_t(unit - u'a' + u'A') : unit;
}

bool isAuthorizationScheme(std::u16string_view word) {
    return std::ranges::any_of(authorizationSchemes, [&](std::u16string_view scheme) {
        return std::ranges::equal(word, scheme, {}, upper, upper);
    });
}

/// Whether the pieces of a value around its placeholders hold only what the rule would keep in the clear: white space,
/// the quotes of an assignment or a header, and the scheme of an authorization line. Anything else may be a secret.
bool holdsOnlyOwnWords(SafePasteCategory category, const std::vector<std::u16string_view>& pieces) {
    const auto isBlank = [&](std::u16string_view piece) {
        return std::ranges::all_of(piece, [&](char16_t unit) {
            return isSpace(unit) || (category != credentialURL && (unit == u'"' || unit == u'\''));
        });
    };
    if (category == authorizationHeader && isAuthorizationScheme(trimmed(pieces.front())))
        return std::all_of(pieces.begin() + 1, pieces.end(), isBlank);
    return std::ranges::all_of(pieces, isBlank);
}

// Where values end. Each reader takes the start of a value and gives its end, in one step for each unit, and none
// reads past the end of the line.

/// A backslash escapes the unit after it, unless that ends the line.
bool isEscape(std::u16string_view text, std::size_t at) {
    return text[at] == u'\\' && at + 1 < text.size() && !isLineEnd(text[at + 1]);
}

/// To the end of the line, or to `quote` where it is not escaped.
std::size_t endBefore(std::u16string_view text, std::size_t start, std::optional<char16_t> quote = std::nullopt) {
    std::size_t at = start;
    for (; at < text.size() && !isLineEnd(text[at]) && text[at] != quote; ++at) {
        if (quote && isEscape(text, at)) ++at;
    }
    return at;
}

std::size_t lineEnd(std::u16string_view text, std::size_t start) {
    return endBefore(text, start);
}

/// The end of the line, for a reader that asks from places further and further along one text: it reads each line
/// once.
class LineEnds {
public:
    std::size_t operator()(std::u16string_view text, std::size_t start) {
        if (start < from_ || start > end_) {
            from_ = start;
            end_ = lineEnd(text, start);
        }
        return end_;
    }

private:
    std::size_t from_ = 1;
    std::size_t end_ = 0;
};

/// For a string that opens with the quote at `start`: past its closing quote, or, lacking one, to the end of the line.
std::size_t quotedEnd(std::u16string_view text, std::size_t start) {
    const std::size_t end = endBefore(text, start + 1, text[start]);
    return end < text.size() && text[end] == text[start] ? end + 1 : end;
}

/// Whether a word ends at `unit`, outside quotes.
bool endsWord(char16_t unit, bool isAfterSpace, std::u16string_view delimiters) {
    return unit == u' ' || unit == u'\t' || isLineEnd(unit) || ((unit == u'#' || unit == u';') && isAfterSpace) ||
           delimiters.find(unit) != delimiters.npos;
}

/// A word as a shell reads it: it ends at a space, a tab or the end of the line, and at a `#` or `;` after white space.
/// Quoted parts and escaped units may hold those, and a closing quote goes on. Other spaces go on too, as a shell takes
/// them for letters, but they do not end the value. Outside quotes, any of `delimiters` ends it too.
std::size_t wordEnd(std::u16string_view text, std::size_t start, std::u16string_view delimiters) {
    std::size_t end = start;
    bool isAfterSpace = false;
    for (std::size_t at = start; at < text.size();) {
        const char16_t unit = text[at];
        if (endsWord(unit, isAfterSpace, delimiters)) break;
        isAfterSpace = isSpace(unit);
        at = unit == u'"' || unit == u'\'' ? quotedEnd(text, at) : at + (isEscape(text, at) ? 2 : 1);
        if (!isAfterSpace) end = at;
    }
    return end;
}

std::size_t wordEnd(std::u16string_view text, std::size_t start) {
    return wordEnd(text, start, {});
}

/// Whether a word that starts at `at` would be empty, as `wordEnd` would tell, read only as far as that takes.
bool isWordEnd(std::u16string_view text, std::size_t at, std::u16string_view delimiters) {
    for (bool isAfterSpace = false;; ++at) {
        if (at == text.size() || endsWord(text[at], isAfterSpace, delimiters)) return true;
        if (!isSpace(text[at])) return false;
        isAfterSpace = true;
    }
}

/// The words that make a name look secret. The two parts of a word may be joined by an underscore or a hyphen.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> tellingWords{
    {{"API", "KEY"}, {"ACCESS", "KEY"}, {"PRIVATE", "KEY"}, {"SECRET", ""}, {"TOKEN", ""}, {"PASSWORD", ""}}};

/// Whether `text` starts with the upper-case ASCII `word`, in any case.
bool startsWith(std::u16string_view text, std::string_view word) {
    return text.size() >= word.size() &&
           std::ranges::equal(text.substr(0, word.size()), word, {}, upper, [](char byte) { return char16_t(byte); });
}

bool holdsTellingWord(std::u16string_view name) {
    for (std::size_t at = 0; at < name.size(); ++at) {
        for (const auto& [first, second] : tellingWords) {
            std::u16string_view rest = name.substr(at);
            if (!startsWith(rest, first)) continue;
            rest.remove_prefix(first.size());
            if (second.empty() || startsWith(rest, second) ||
                (!rest.empty() && (rest[0] == u'_' || rest[0] == u'-') && startsWith(rest.substr(1), second)))
                return true;
        }
    }
    return false;
}

bool isAuthorizationName(std::u16string_view name) {
    return (name.size() == 13 && startsWith(name, "AUTHORIZATION")) ||
           (name.size() == 19 && startsWith(name, "PROXY-AUTHORIZATION"));
}

// The pattern of an authorization line finds its name and separator, up to where the value starts, and a reader above
// takes the value: the engine would save a state for each unit of it. A line starts after any of the engine's line
// ends, and the readers end every value there, so no name starts inside a value to end it.

/// [\s\x{B}\x{85}] is white space with all line ends, which \s lacks two of.
const Regex& authorizationPattern() {
    static const Regex pattern(R"((?im)^(?>[\h]*)(?:proxy-)?authorization(?>[\s\x{B}\x{85}]*)[:=])"
                               R"((?>[\s\x{B}\x{85}]*)(?=[^\s\x{B}\x{85}]))");
    return pattern;
}

bool isBlank(char16_t unit) {
    return isSpace(unit) && !isLineEnd(unit);
}

std::size_t skipBlanks(std::u16string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

std::size_t skipSpaces(std::u16string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

/// What names are made of, and tokens: some of these may end in a hyphen.
bool isTokenUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || unit == u'-';
}

bool isLetter(char16_t unit) {
    return upper(unit) >= u'A' && upper(unit) <= u'Z';
}

// An assignment at the start of a line is read here rather than by the engine, which would take a step with a saved
// state for each unit of a long name as it looks for a telling word in it.

/// Past the separator of an assignment that starts at `at`: an optional export keyword, a name that begins with a
/// letter and holds a telling word, white space, then `:` or `=`. With `orRedactedName`, a name may also start with a
/// token's placeholder, as a redaction leaves a name that a token took the start of, and perhaps its telling word.
std::optional<std::size_t> assignmentSeparatorEnd(std::u16string_view text, std::size_t at,
                                                  bool orRedactedName = false) {
    if (startsWith(text.substr(at), "EXPORT")) {
        if (const std::size_t name = skipSpaces(text, at + 6); name > at + 6) at = name;
    }
    const std::u16string_view token = placeholder(structuredCredential);
    const bool isRedactedName = orRedactedName && text.substr(at).starts_with(token);
    if (!isRedactedName && (at == text.size() || !isLetter(text[at]))) return std::nullopt;
    std::size_t nameEnd = isRedactedName ? at + token.size() : at;
    while (nameEnd < text.size() && isTokenUnit(text[nameEnd])) ++nameEnd;
    const std::size_t separator = skipSpaces(text, nameEnd);
    if (separator == text.size() || (text[separator] != u':' && text[separator] != u'=') ||
        (!isRedactedName && !holdsTellingWord(text.substr(at, nameEnd - at))))
        return std::nullopt;
    return separator + 1;
}

/// Whether a value starts at `at`, where a separator ends at `separatorEnd`: after white space, a # or ; starts a
/// comment or a command instead.
bool startsValue(std::u16string_view text, std::size_t at, std::size_t separatorEnd) {
    return at < text.size() && !isSpace(text[at]) && (at == separatorEnd || (text[at] != u'#' && text[at] != u';'));
}

struct NamedValue {
    SafePasteCategory category;
    Range value;
    /// From the start of the name, and any quote before it, to the end of the value.
    Range extent;
};

/// Where a header's name starts after the -H or --header at `at`, which blanks or an equals sign follow.
std::optional<std::size_t> afterHeaderOption(std::u16string_view text, std::size_t at) {
    if (at > 0 && !isSpace(text[at - 1])) return std::nullopt;
    for (const std::u16string_view option : {u"-H", u"--header"}) {
        if (!text.substr(at).starts_with(option)) continue;
        const std::size_t end = at + option.size();
        if (end < text.size() && text[end] == u'=') return end + 1;
        if (const std::size_t name = skipBlanks(text, end); name > end) return name;
    }
    return std::nullopt;
}

/// Where a name that starts at `at` ends, and what its value would be: a header's or, if it holds a telling word, a
/// setting's.
std::optional<std::pair<std::size_t, SafePasteCategory>> readName(std::u16string_view text, std::size_t at) {
    if (at >= text.size() || !isLetter(text[at])) return std::nullopt;
    std::size_t end = at;
    while (end < text.size() && isTokenUnit(text[end])) ++end;
    const std::u16string_view name = text.substr(at, end - at);
    if (isAuthorizationName(name)) return std::pair{end, authorizationHeader};
    if (!holdsTellingWord(name)) return std::nullopt;
    return std::pair{end, sensitiveAssignment};
}

/// A quoted name and the value after it, which starts with a quoted string ("password": "x"), starting at `at`. With
/// `orRedacted`, the value may also be the placeholder that a redaction left for it, which ends where the value did.
/// Then what it reads beyond the name is bounded, whether or not it finds the setting. A setting that is not of
/// `only` is found, but its value is left empty and unread, so that a caller that skips it reads no further.
std::optional<NamedValue> quotedSettingAt(std::u16string_view text, std::size_t at, bool orRedacted = false,
                                          std::optional<SafePasteCategory> only = std::nullopt) {
    const char16_t opening = text[at];
    if (opening != u'"' && opening != u'\'') return std::nullopt;
    const auto name = readName(text, at + 1);
    if (!name || name->first == text.size() || text[name->first] != opening) return std::nullopt;
    const std::size_t separator = skipBlanks(text, name->first + 1);
    if (separator == text.size() || (text[separator] != u':' && text[separator] != u'=')) return std::nullopt;
    Range value{skipBlanks(text, separator + 1), 0};
    const std::u16string_view mask = placeholder(name->second);
    if (orRedacted && text.substr(value.location).starts_with(mask) &&
        isWordEnd(text, value.location + mask.size(), u",;)]}")) {
        value.length = mask.size();
    } else {
        if (value.location == text.size() || (text[value.location] != u'"' && text[value.location] != u'\''))
            return std::nullopt;
        if (only && name->second != *only) return NamedValue{name->second, value, {at, value.location - at}};
        // What stands right after the closing quote goes on, up to the next item or the end of the object.
        value.length = wordEnd(text, value.location, u",;)]}") - value.location;
    }
    return NamedValue{name->second, value, {at, value.end() - at}};
}

/// A header or a setting as people copy them from a command or from code, which starts at `at`, anywhere in a line:
/// after a quote, which ends the value ('Authorization: Bearer x'); as a quoted setting; or after -H or --header, to
/// the end of the line. With `only`, one of another category is not read beyond its name: a quoted setting is found
/// with an empty value, and any other is not found. Its value could run to the end of the line from each place.
std::optional<NamedValue> embeddedNamedValueAt(std::u16string_view text, std::size_t at,
                                               std::optional<SafePasteCategory> only = std::nullopt,
                                               LineEnds* lineEnds = nullptr) {
    if (const std::optional<NamedValue> setting = quotedSettingAt(text, at, false, only)) return setting;
    const char16_t opening = text[at];
    const bool isQuote = opening == u'"' || opening == u'\'';
    const std::optional<std::size_t> nameStart = isQuote           ? at + 1
                                                 : opening == u'-' ? afterHeaderOption(text, at)
                                                                   : std::nullopt;
    if (!nameStart) return std::nullopt;
    const auto name = readName(text, *nameStart);
    if (!name || (only && name->second != *only)) return std::nullopt;
    const std::size_t separator = skipBlanks(text, name->first);
    if (separator == text.size() || text[separator] != u':') return std::nullopt;
    Range value{skipBlanks(text, separator + 1), 0};
    value.length = (isQuote    ? endBefore(text, value.location, opening)
                    : lineEnds ? (*lineEnds)(text, value.location)
                               : lineEnd(text, value.location)) -
                   value.location;
    if (value.length == 0) return std::nullopt;
    return NamedValue{name->second, value, {at, value.end() - at}};
}

/// Where the value of the assignment that starts at `at` starts. It may stand on a later line, unless that line is an
/// assignment with a value of its own, or its first word holds the start of a header or a quoted setting, which the
/// value would cut off from its own value: this holds also once a token in a name or a value is replaced, so that a
/// second redaction reads the line above as the first did.
std::optional<std::size_t> assignmentValueStart(std::u16string_view text, std::size_t at) {
    const std::optional<std::size_t> separatorEnd = assignmentSeparatorEnd(text, at);
    if (!separatorEnd) return std::nullopt;
    if (const std::size_t start = skipBlanks(text, *separatorEnd); startsValue(text, start, *separatorEnd))
        return start;
    const std::size_t start = skipSpaces(text, *separatorEnd);
    if (!startsValue(text, start, *separatorEnd)) return std::nullopt;
    if (const auto next = assignmentSeparatorEnd(text, start, true);
        next && startsValue(text, skipSpaces(text, *next), *next))
        return std::nullopt;
    // Each of these reads on only where it finds one, or no further than a placeholder and the blanks after it.
    for (std::size_t unit = start, end = wordEnd(text, start); unit < end; ++unit) {
        if (quotedSettingAt(text, unit, true) || embeddedNamedValueAt(text, unit)) return std::nullopt;
    }
    return start;
}

/// Ends at the first at sign, which leaves the rest of the address open to further matches. Like the detector's
/// pattern, it commits to the first place where a scheme can start, and a scheme starts beside anything but an ASCII
/// letter, digit or underscore: a letter of another script or an invisible character is its edge too.
const Regex& credentialURLPattern() {
    static const Regex pattern(R"((?<![A-Za-z0-9+.-])(?>[A-Za-z0-9+.-]*?(?<![A-Za-z0-9_])[A-Za-z][A-Za-z0-9+.-]*))"
                               R"(://[^\s/:@]+:([^\s/@]+)@(?=\S))");
    return pattern;
}

/// A password may hold at signs: it runs to the last one before the host, which holds none, nor white space, a slash,
/// a question mark, a number sign or a quote. `password` ends at the first.
Range wholePassword(std::u16string_view text, Range password) {
    for (std::size_t at = password.end();;) {
        std::size_t next = at + 1;
        while (next < text.size() && !isSpace(text[next]) &&
               std::u16string_view(u"/@?#\"'").find(text[next]) == text.npos)
            ++next;
        if (next == at + 1 || next + 1 >= text.size() || text[next] != u'@' || isSpace(text[next + 1]))
            return {password.location, at - password.location};
        at = next;
    }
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

/// Longest first, then leftmost. A token takes the token characters before it along, as a web token may start in the
/// middle of a word: left beside the placeholder, they would end at a word boundary, and could read as a token. Tokens
/// joined in one run so all reach back to its start, and the last of them, which spans the run, wins.
std::vector<Range> structuredCredentials(const SecretDetector& detector, std::u16string_view text) {
    const std::vector<SecretDetector::LocatedMatch> matches = detector.locatedMatches(text);
    if (matches.empty()) return {};
    // Where the run of token characters that ends at each place starts.
    std::vector<std::uint32_t> runStarts(text.size() + 1);
    for (std::size_t at = 1; at <= text.size(); ++at)
        runStarts[at] = isTokenUnit(text[at - 1]) ? runStarts[at - 1] : std::uint32_t(at);
    std::vector<Range> ranges;
    for (const auto& match : matches) {
        const std::size_t start = runStarts[match.range.location];
        ranges.push_back({start, match.range.end() - start});
    }
    std::ranges::sort(
        ranges, [](Range a, Range b) { return a.length != b.length ? a.length > b.length : a.location < b.location; });
    return ranges;
}

/// Decides what is replaced in a text whose private keys are placeholders already. Candidates are offered strongest
/// first, and one that overlaps an earlier one is dropped.
///
/// Placeholders, of an earlier redaction or of those keys, are protected, not what stands beside them: a value that
/// holds one is replaced whole if the rest of it could hide a secret, and is otherwise taken as redacted. A second
/// redaction so finds the value that the first left, and leaves it.
class Redaction {
public:
    explicit Redaction(std::u16string_view text) : text_(text), uses_(text.size(), Use::free) {
        for (const auto category : credentialCategories) {
            const std::u16string_view mask = placeholder(category);
            for (std::size_t at = text_.find(mask); at != text_.npos; at = text_.find(mask, at + mask.size()))
                placeholders_.push_back({at, mask.size()});
        }
        std::ranges::sort(placeholders_, {}, &Range::location);
    }

    /// A name stays in the text, and no weaker candidate may take it for a value; only a token or a path in it is
    /// replaced.
    void offerNamedValues(SafePasteCategory category, const Regex& pattern,
                          std::size_t (*valueEnd)(std::u16string_view, std::size_t)) {
        for (const auto& match : pattern.matches(text_)) {
            // One that starts inside a stronger candidate is dropped, and its value need not be read.
            const Range head = match[0].value();
            if (uses_[head.location] != Use::free) continue;
            const Range value{head.end(), valueEnd(text_, head.end()) - head.end()};
            if (value.length > 0) offer(category, value, {head.location, value.end() - head.location});
        }
    }

    /// At the start of each line, after any of the engine's line ends.
    void offerAssignments() {
        for (std::size_t line = 0; line < text_.size();) {
            const std::size_t name = skipBlanks(text_, line);
            if (uses_[line] == Use::free && name < text_.size() && isLetter(text_[name])) {
                if (const std::optional<std::size_t> start = assignmentValueStart(text_, name)) {
                    const std::size_t end = wordEnd(text_, *start);
                    offer(sensitiveAssignment, {*start, end - *start}, {line, end - line});
                }
            }
            line = lineEnd(text_, line);
            line += line + 1 < text_.size() && text_[line] == u'\r' && text_[line + 1] == u'\n' ? 2 : 1;
        }
    }

    /// In the order of the text; none starts inside a value that was taken before.
    ///
    /// A header's value runs to the end of its line. On a long line of them, each would read on to what a stronger
    /// candidate took further along, and be refused: that unit is kept, so that a value known to run over it is refused
    /// without being read again.
    void offerEmbeddedNamedValues(SafePasteCategory category) {
        LineEnds lineEnds;
        std::optional<std::size_t> taken;
        for (std::size_t at = 0; at < text_.size(); ++at) {
            if (uses_[at] != Use::free) continue;
            const std::optional<NamedValue> named = embeddedNamedValueAt(text_, at, category, &lineEnds);
            if (!named || named->category != category) continue;
            const Range extent = named->extent;
            if (taken && extent.location <= *taken && *taken < extent.end()) continue;
            if (offer(category, named->value, extent)) {
                at = named->value.end() - 1;
            } else if (const auto first = std::ranges::find_if(uses_.begin() + std::ptrdiff_t(extent.location),
                                                               uses_.begin() + std::ptrdiff_t(extent.end()),
                                                               [](Use used) { return used != Use::free; });
                       first != uses_.begin() + std::ptrdiff_t(extent.end())) {
                taken = std::size_t(first - uses_.begin());
            }
        }
    }

    /// The rest of `match` is left open to weaker candidates. But once a stronger one has taken any of it, the value
    /// would no longer read as one, and is dropped.
    void offerValue(SafePasteCategory category, Range value, Range match) {
        if (isFree(match, Use::free)) offer(category, value, value);
    }

    /// For a token or a home path, which hides no credential beside a placeholder: one that overlaps a placeholder is
    /// dropped. Either may take part of a name.
    void offerOutsidePlaceholders(SafePasteCategory category, Range value) {
        if (!placeholdersIn(value).empty() || !isFree(value, Use::name)) return;
        use(value, Use::value);
        replacements_.push_back({category, value});
    }

    /// Like a token, but a path whose user's name runs into a name or a value that was taken ends there, so that the
    /// user's name stays hidden and the other still reads as it did.
    void offerHomePath(Range path) {
        const std::size_t folder =
            (text_[path.location + 1] == u'U' ? u"/Users/" : std::u16string_view(u"/home/")).size();
        const auto first = uses_.begin() + std::ptrdiff_t(path.location);
        const auto taken = std::find_if(first + std::ptrdiff_t(folder), first + std::ptrdiff_t(path.length),
                                        [](Use used) { return used != Use::free; });
        if (taken > first + std::ptrdiff_t(folder))
            offerOutsidePlaceholders(homePath, {path.location, std::size_t(taken - first)});
    }

    /// In the order of the text.
    std::vector<Replacement> finish() && {
        std::ranges::sort(replacements_, {}, [](const Replacement& replacement) { return replacement.value.location; });
        return std::move(replacements_);
    }

private:
    /// Names are left in the text; values are replaced or left as redacted.
    enum class Use : std::uint8_t { free, name, value };

    /// `extent` ends with `value`. Whether the candidate is taken, as redacted or to be replaced.
    bool offer(SafePasteCategory category, Range value, Range extent) {
        if (!isFree(extent, Use::free)) return false;
        const std::vector<Range> held = placeholdersIn(value);
        if (!held.empty() && std::ranges::any_of(held, [&](Range mask) { return !contains(value, mask); }))
            return false;
        use({extent.location, value.location - extent.location}, Use::name);
        use(value, Use::value);
        if (held.empty() || !holdsOnlyOwnWords(category, piecesAround(value, held)))
            replacements_.push_back({category, value});
        return true;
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

    /// Whether no unit of `range` is used for more than `allowed`.
    bool isFree(Range range, Use allowed) const {
        const auto first = uses_.begin() + std::ptrdiff_t(range.location);
        return std::all_of(first, first + std::ptrdiff_t(range.length), [&](Use used) { return used <= allowed; });
    }

    void use(Range range, Use how) { std::fill_n(uses_.begin() + std::ptrdiff_t(range.location), range.length, how); }

    std::u16string_view text_;
    std::vector<Use> uses_;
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

        Redaction redaction(keyless);
        redaction.offerNamedValues(authorizationHeader, authorizationPattern(), lineEnd);
        redaction.offerAssignments();
        redaction.offerEmbeddedNamedValues(authorizationHeader);
        redaction.offerEmbeddedNamedValues(sensitiveAssignment);
        for (const auto& match : credentialURLPattern().matches(keyless)) {
            const Range password = wholePassword(keyless, match[1].value());
            const Range whole{match[0]->location, std::max(match[0]->end(), password.end() + 1) - match[0]->location};
            redaction.offerValue(credentialURL, password, whole);
        }
        // A key's edge is the unit right beside it, and a value never ends right beside a key, so replacing values
        // brings no further token to light.
        for (const Range token : structuredCredentials(secretDetector_, keyless))
            redaction.offerOutsidePlaceholders(structuredCredential, token);
        for (const auto& match : homePathPattern().matches(keyless)) redaction.offerHomePath(match[1].value());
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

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
    return safePastePlaceholder(category);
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

/// Every unit that starts a new line for a name: VT, FF, NEL and the Unicode separators too.
bool isLineEnd(char16_t unit) {
    return (unit >= u'\n' && unit <= u'\r') || unit == u'\u0085' || unit == u'\u2028' || unit == u'\u2029';
}

/// What ends a line for a value that runs to the end of its line or to a closing quote.
bool isBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

bool isQuote(char16_t unit) {
    return unit == u'"' || unit == u'\'';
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

/// The text that the readers below walk, which counts every unit that they look at.
class Units {
public:
    explicit Units(std::u16string_view units) : units_(units) {}

    char16_t operator[](std::size_t at) const {
        ++visited_;
        return units_[at];
    }
    std::size_t size() const { return units_.size(); }
    std::u16string_view view() const { return units_; }
    std::size_t visited() const { return visited_; }

    /// Whether the units from `at` are `word`, in any case of ASCII letters.
    bool holdsAt(std::size_t at, std::u16string_view word) const {
        if (at + word.size() > size()) return false;
        for (std::size_t index = 0; index < word.size(); ++index) {
            if (upper((*this)[at + index]) != upper(word[index])) return false;
        }
        return true;
    }

private:
    std::u16string_view units_;
    mutable std::size_t visited_ = 0;
};

// Where values end. Each reader takes the start of a value and gives its end, in one step for each unit.

/// A backslash escapes the unit after it, unless that ends the line.
bool isEscape(const Units& text, std::size_t at) {
    return text[at] == u'\\' && at + 1 < text.size() && !isBreak(text[at + 1]);
}

/// To `quote` where it is not escaped, or, lacking one, to the end of the line.
std::size_t closingQuote(const Units& text, std::size_t start, char16_t quote) {
    std::size_t at = start;
    for (; at < text.size() && !isBreak(text[at]) && text[at] != quote; ++at) {
        if (isEscape(text, at)) ++at;
    }
    return std::min(at, text.size());
}

/// For a string that opens with the quote at `start`: past its closing quote, or, lacking one, to the end of the line.
std::size_t quotedEnd(const Units& text, std::size_t start) {
    const char16_t quote = text[start];
    const std::size_t end = closingQuote(text, start + 1, quote);
    return end < text.size() && text[end] == quote ? end + 1 : end;
}

/// A word as a shell reads it: it ends at a space, a tab or the end of the line, and at a `#` or `;` after white space.
/// Quoted parts and escaped units may hold those, and a closing quote goes on. Other spaces go on too, as a shell takes
/// them for letters, but they do not end the value. Outside quotes, any of `delimiters` ends it too.
std::size_t wordEnd(const Units& text, std::size_t start, std::u16string_view delimiters = {}) {
    std::size_t end = start;
    bool isAfterSpace = false;
    for (std::size_t at = start; at < text.size();) {
        const char16_t unit = text[at];
        if (unit == u' ' || unit == u'\t' || isLineEnd(unit) || ((unit == u'#' || unit == u';') && isAfterSpace) ||
            delimiters.find(unit) != delimiters.npos)
            break;
        isAfterSpace = isSpace(unit);
        at = isQuote(unit) ? quotedEnd(text, at) : at + (isEscape(text, at) ? 2 : 1);
        if (!isAfterSpace) end = std::min(at, text.size());
    }
    return end;
}

/// The rest of the line, less a comment: a `#` after white space and outside quotes, and the white space before it.
/// Outside quotes, any of `delimiters` ends it too.
std::size_t restOfLineEnd(const Units& text, std::size_t start, std::u16string_view delimiters = {},
                          std::size_t limit = std::u16string_view::npos) {
    const std::size_t stop = std::min(limit, text.size());
    std::size_t end = start;
    bool isAfterSpace = false;
    for (std::size_t at = start; at < stop && !isBreak(text[at]);) {
        const char16_t unit = text[at];
        if ((unit == u'#' && isAfterSpace) || delimiters.find(unit) != delimiters.npos) break;
        isAfterSpace = isSpace(unit);
        at = isQuote(unit) ? quotedEnd(text, at) : at + (isEscape(text, at) ? 2 : 1);
        if (!isAfterSpace) end = std::min(at, stop);
    }
    return end;
}

/// How a setting's value is introduced.
enum class Separator : std::uint8_t {
    /// `=` or `:=` with the value right after it, as a shell or a command line writes it.
    equals,
    /// `:` in a file of settings or a header, `=` with white space after it, and a header in any form: the value is
    /// the rest of the line.
    line,
    /// `:` or `=>` after a quoted name or inside an object: the value is one item of the object, up to a `,`, `;` or
    /// the bracket that closes it.
    key,
    /// The value is one word: a .netrc password, or the password of a user on a command line.
    word,
    /// An authorization line's: the whole rest of the line, as a header has no comments.
    header,
};

/// How a value ends: by its separator, and by whether a quote opened just before the name, as in
/// 'Authorization: Bearer x', which closes the value too.
enum class ValueEnd : std::uint8_t { word, restOfLine, item, wholeLine, closingQuote };

constexpr ValueEnd valueEnds[][2] = {
    /* equals */ {ValueEnd::word, ValueEnd::closingQuote},
    /* line */ {ValueEnd::restOfLine, ValueEnd::closingQuote},
    /* key */ {ValueEnd::item, ValueEnd::item},
    /* word */ {ValueEnd::word, ValueEnd::closingQuote},
    /* header */ {ValueEnd::wholeLine, ValueEnd::closingQuote},
};

/// To the end of the line, less the white space before it.
std::size_t wholeLineEnd(const Units& text, std::size_t start) {
    std::size_t end = start;
    for (std::size_t at = start; at < text.size() && !isBreak(text[at]); ++at) {
        if (!isSpace(text[at])) end = at + 1;
    }
    return end;
}

/// Where the value that starts at `start` ends. `quote` is the one that opened before the name, if any.
std::size_t valueEnd(const Units& text, std::size_t start, Separator separator, std::optional<char16_t> quote) {
    switch (valueEnds[std::size_t(separator)][quote ? 1 : 0]) {
    case ValueEnd::word: return wordEnd(text, start);
    case ValueEnd::restOfLine: return restOfLineEnd(text, start);
    case ValueEnd::item: return restOfLineEnd(text, start, u",;)]}");
    case ValueEnd::wholeLine: return wholeLineEnd(text, start);
    case ValueEnd::closingQuote: return closingQuote(text, start, *quote);
    }
    return start;
}

/// The words that make a name look secret. The two parts of a word may be joined by an underscore or a hyphen.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 6> tellingWords{{{u"API", u"KEY"},
                                                                                           {u"ACCESS", u"KEY"},
                                                                                           {u"PRIVATE", u"KEY"},
                                                                                           {u"SECRET", u""},
                                                                                           {u"TOKEN", u""},
                                                                                           {u"PASSWORD", u""}}};

bool holdsTellingWord(const Units& text, Range name) {
    for (std::size_t at = name.location; at < name.end(); ++at) {
        const char16_t initial = upper(text[at]);
        for (const auto& [first, second] : tellingWords) {
            if (initial != first[0] || at + first.size() > name.end() || !text.holdsAt(at + 1, first.substr(1)))
                continue;
            std::size_t rest = at + first.size();
            if (second.empty()) return true;
            if (rest < name.end() && (text[rest] == u'_' || text[rest] == u'-')) {
                if (rest + 1 + second.size() <= name.end() && text.holdsAt(rest + 1, second)) return true;
            }
            if (rest + second.size() <= name.end() && text.holdsAt(rest, second)) return true;
        }
    }
    return false;
}

bool isAuthorizationName(const Units& text, Range name) {
    return (name.length == 13 && text.holdsAt(name.location, u"AUTHORIZATION")) ||
           (name.length == 19 && text.holdsAt(name.location, u"PROXY-AUTHORIZATION"));
}

/// What names are made of, and tokens: some of these may end in a hyphen.
bool isNameUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || unit == u'-';
}

bool isBlank(char16_t unit) {
    return isSpace(unit) && !isLineEnd(unit);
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
        runStarts[at] = isNameUnit(text[at - 1]) ? runStarts[at - 1] : std::uint32_t(at);
    std::vector<Range> ranges;
    for (const auto& match : matches) {
        const std::size_t start = runStarts[match.range.location];
        ranges.push_back({start, match.range.end() - start});
    }
    std::ranges::sort(
        ranges, [](Range a, Range b) { return a.length != b.length ? a.length > b.length : a.location < b.location; });
    return ranges;
}

/// The value of an empty setting that starts its line, which it takes from a later line, where `start` is. The names
/// with separators from there on, in order, decide: where each starts, and whether it stands where a key starts.
struct Pending {
    struct Setting {
        std::size_t at;
        bool startsLine;
        /// The `{` or `,` that made it start where a key does, if any, and whether it is a setting only for that.
        std::size_t opener = std::u16string_view::npos;
        bool needsOpener = false;
        /// Its separator, where that is a colon, which may start a password.
        std::size_t colon = std::u16string_view::npos;
        /// That colon starts a password now: it is a setting only once the address breaks.
        bool isInAddress = false;
    };

    std::size_t keyStart;
    std::size_t start;
    Separator separator;
    std::vector<Setting> settings = {};
};

/// Where a pending value ends, on a line that ends at `lineEnd`; none when its line is a setting. A name where a key
/// starts, or within the value's first word, makes it one; a name beyond cuts the value down to that word.
std::optional<std::size_t> pendingEnd(const Units& text, const Pending& value, std::size_t lineEnd) {
    const auto setting = std::ranges::find(value.settings, false, &Pending::Setting::isInAddress);
    if (setting == value.settings.end())
        return value.separator == Separator::line ? restOfLineEnd(text, value.start, {}, lineEnd)
                                                  : wordEnd(text, value.start);
    const std::size_t word = wordEnd(text, value.start);
    if (setting->startsLine || setting->at < word) return std::nullopt;
    return word;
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

    /// `extent` ends with `value`, and what comes before the value stays as a name: no weaker candidate may take it
    /// for a value, though a token or a path in it is replaced. Whether the candidate is taken, as redacted or to be
    /// replaced.
    bool offer(SafePasteCategory category, Range value, Range extent) {
        if (!isFree({extent.location, value.location - extent.location}, Use::name) || !isFree(value, Use::free))
            return false;
        const std::vector<Range> held = placeholdersIn(value);
        if (!held.empty() && std::ranges::any_of(held, [&](Range mask) { return !contains(value, mask); }))
            return false;
        use({extent.location, value.location - extent.location}, Use::name);
        if (held.empty() || !holdsOnlyOwnWords(category, piecesAround(value, held))) {
            use(value, Use::replaced);
            replacements_.push_back({category, value});
        } else {
            use(value, Use::value);
        }
        return true;
    }

    /// The rest of `match` is left open to weaker candidates. Once a stronger one has taken any of it, the value would
    /// no longer read as one, and is dropped; but not where the stronger one starts inside the value, or took only
    /// what stands before it, and the value holds no quote that may have ended that. Then the part of the value before
    /// the other is replaced: what took the rest reads the same once it is.
    void offerValue(SafePasteCategory category, Range value, Range match, const Units& text) {
        if (isFree(match, Use::free)) {
            offer(category, value, value);
            return;
        }
        const auto first = uses_.begin() + std::ptrdiff_t(value.location - 1);
        const auto taken = std::find_if(first, uses_.begin() + std::ptrdiff_t(match.end()),
                                        [](Use used) { return used != Use::free; });
        const Range kept{value.location, std::min(value.end(), std::size_t(taken - uses_.begin())) - value.location};
        const auto key =
            std::ranges::lower_bound(keysBeforePasswords_, value.location - 1, {}, &KeyBeforePassword::colon);
        const bool isAfterKey = key != keysBeforePasswords_.end() && key->colon == value.location - 1;
        if (taken == first || (kept.length == 0 && !isAfterKey)) return;
        if (kept.end() == value.end() && (taken != uses_.begin() + std::ptrdiff_t(match.end()) ||
                                          std::ranges::any_of(text_.substr(kept.location, kept.length), isQuote)))
            return;
        // Beside a placeholder, the address may only have come together once a value with spaces was replaced.
        if (!placeholdersIn({match.location, kept.location - match.location}).empty() ||
            !placeholdersIn({kept.end(), match.end() - kept.end()}).empty())
            return;
        if (!isAfterKey) {
            offer(category, kept, kept);
            return;
        }
        // Cut short, the address is gone once replaced, and its colon separates the name before it from a value that
        // starts with the placeholder: that value is replaced whole, with what took the rest and what follows it.
        // Should the at sign be left, the address comes together again, and so its whole password is replaced.
        std::size_t end = kept.end();
        while (end < uses_.size() && uses_[end] != Use::free) ++end;
        const std::size_t stop = valueEnd(text, end, key->separator, key->quote);
        while (end < stop && uses_[end] == Use::free) ++end;
        end = std::max(end, value.end());
        while (end < uses_.size() && uses_[end - 1] != Use::free && uses_[end] != Use::free) ++end;
        const Range whole{kept.location, end - kept.location};
        use(whole, Use::replaced);
        replacements_.push_back({key->category, whole});
    }

    /// What a name before the colon of an address would be read as, were the address not there.
    struct KeyBeforePassword {
        std::size_t colon;
        SafePasteCategory category;
        Separator separator;
        std::optional<char16_t> quote;
    };

    void noteKeyBeforePassword(const KeyBeforePassword& key) { keysBeforePasswords_.push_back(key); }
    std::span<const KeyBeforePassword> keysBeforePasswords() const { return keysBeforePasswords_; }

    /// A pending value that the settings on its line decided on, with the end of that line and where the value ended.
    struct DecidedPending {
        Pending value;
        std::size_t lineEnd;
        std::size_t end;
    };

    void notePending(const Pending& value, std::size_t lineEnd, std::size_t end) {
        decidedPendings_.push_back({value, lineEnd, end});
    }
    std::span<const DecidedPending> decidedPendings() const { return decidedPendings_; }

    /// The replacements so far, in the order of the text.
    std::vector<Replacement> replacementsInOrder() const { return inOrder(replacements_); }

    /// Replaces `value` as one, with whatever it holds. It neither starts nor ends inside a replacement.
    void replaceWhole(SafePasteCategory category, Range value) {
        if (isFree(value)) {
            offer(category, value, value);
            return;
        }
        use(value, Use::replaced);
        replacements_.push_back({category, value});
    }

    /// For a token, which hides no credential beside a placeholder: one that overlaps a placeholder is dropped. It may
    /// take part of a name.
    void offerToken(Range value) {
        if (!placeholdersIn(value).empty() || !isFree(value, Use::name)) return;
        use(value, Use::replaced);
        replacements_.push_back({structuredCredential, value});
    }

    /// Like a token, but a path whose user's name runs into a name or a value that was taken ends there, so that the
    /// user's name stays hidden and the other still reads as it did. `folder` is the length of "/home/" or "/Users/".
    void offerHomePath(Range path, std::size_t folder) {
        const auto first = uses_.begin() + std::ptrdiff_t(path.location);
        const auto taken = std::find_if(first + std::ptrdiff_t(folder), first + std::ptrdiff_t(path.length),
                                        [](Use used) { return used != Use::free; });
        const Range kept{path.location, std::size_t(taken - first)};
        // A `~` is what a home path left, where a folder of that name had no name of its own: no user's name starts
        // with one.
        const bool isRedacted = kept.length > folder && text_[kept.location + folder] == u'~';
        if (kept.length <= folder || isRedacted || !placeholdersIn(kept).empty() || !isFree(kept, Use::name)) return;
        use(kept, Use::value);
        replacements_.push_back({homePath, kept});
    }

    bool isFree(Range range) const { return isFree(range, Use::free); }

    /// Leaves the free units of `name` to a token or nothing.
    void keepName(Range name) {
        for (std::size_t at = name.location; at < name.end(); ++at) {
            if (uses_[at] == Use::free) uses_[at] = Use::name;
        }
    }

    /// Whether `at` lies in a value that was taken.
    bool isTaken(std::size_t at) const { return uses_[at] > Use::name; }

    /// Whether a placeholder other than a home path's will stand where `at` stands now.
    bool isReplaced(std::size_t at) const { return uses_[at] == Use::replaced; }

    std::vector<Replacement> finish() && { return inOrder(std::move(replacements_)); }

private:
    /// Names are left in the text; values are left as redacted or replaced.
    enum class Use : std::uint8_t { free, name, value, replaced };

    /// In the order of the text. A value that was replaced whole with others takes their places, also the place of
    /// one with the same range.
    static std::vector<Replacement> inOrder(std::vector<Replacement> replacements) {
        std::ranges::stable_sort(replacements, [](const Replacement& a, const Replacement& b) {
            return a.value.location != b.value.location ? a.value.location < b.value.location
                                                        : a.value.length > b.value.length;
        });
        std::vector<Replacement> kept;
        for (const Replacement& replacement : replacements) {
            if (!kept.empty() && kept.back().value == replacement.value)
                kept.back() = replacement;
            else if (kept.empty() || replacement.value.location >= kept.back().value.end())
                kept.push_back(replacement);
        }
        return kept;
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
    std::vector<KeyBeforePassword> keysBeforePasswords_;
    std::vector<DecidedPending> decidedPendings_;
};

/// Reads headers and settings, `[prefix] NAME SEP VALUE`, in one walk from the start of the text to its end. A name
/// may stand anywhere in a line; where it stands decides which separators it takes:
/// - `=` or `:=` anywhere: a shell word, or with white space after it the rest of the line. `==` right after a name
///   is `=` with a value that starts with `=`; after white space it compares.
/// - `:` where a key starts: at the start of a line (after white space, a list's hyphen or `export`), after `-H` or
///   `--header`, or right after a quote, for the rest of the line or of the quoted string; after `{` or `,`, for one
///   item of an object.
/// - `:`, `=` or `=>` after a quoted name: one item of an object. `=>` after a bare name only where a key starts,
///   right beside it or before a quoted value, as prose points with arrows too.
/// A header's value is the whole rest of its line, or of its quoted string. A value is read once, and the walk goes on
/// after it, so a name inside a value is part of that value. Other shapes: `<name>value</name>`, a .netrc password, a
/// password in `-u user:password` and Docker's `ENV NAME value`. A setting without a value that starts its line takes
/// the next line's instead, unless that holds a setting of its own.
class Grammar {
public:
    /// Where a URL starts, the colon before its password, and the at sign after it.
    struct Address {
        std::size_t start;
        std::size_t colon;
        std::size_t atSign;
    };

    /// `tokenStarts` tells, for each unit that a token will replace, where that token starts; `passwordColons` holds
    /// the URLs, in order.
    Grammar(const Units& text, Redaction& redaction, std::span<const std::uint32_t> tokenStarts,
            std::span<const Address> passwordColons)
        : text_(text), redaction_(redaction), tokenStarts_(tokenStarts), passwordColons_(passwordColons) {}

    static constexpr std::uint32_t noToken = UINT32_MAX;

    void run() {
        std::size_t at = 0;
        startLine();
        while (at < text_.size()) {
            const char16_t unit = text_[at];
            if (isLineEnd(unit)) {
                settlePending(at);
                ++at;
                startLine();
                continue;
            }
            if (isSpace(unit)) {
                ++at;
                continue;
            }
            if (firstWord_ == npos) firstWord_ = at;
            if (expectedKey_) {
                keyPlace_ = at;
                keyForm_ = *expectedKey_;
                keyOpener_ = opener_;
            }
            expectedKey_.reset();
            opener_ = npos;
            at = readAt(at);
        }
        settlePending(text_.size());
    }

private:
    static constexpr std::size_t npos = std::u16string_view::npos;

    void startLine() {
        firstWord_ = npos;
        expectedKey_ = Separator::line;
        opener_ = npos;
        lineKind_ = LineKind::other;
    }

    /// Reads what starts at `at`, which is not white space, and tells where to go on.
    std::size_t readAt(std::size_t at) {
        // A value of a line above may run on over this one, past a line end that quotes hold: what it holds is no
        // name, option or tag.
        if (redaction_.isTaken(at)) return at + 1;
        const char16_t unit = text_[at];
        const bool startsWord = at == 0 || isSpace(text_[at - 1]);
        if (unit == u'{' || unit == u',') {
            expectedKey_ = Separator::key;
            opener_ = at;
            return at + 1;
        }
        if (unit == u'-' && startsWord) {
            if (const auto after = afterOption(at, {u"-H", u"--header"})) {
                expectedKey_ = Separator::line;
                return *after;
            }
            if (const auto after = afterOption(at, {u"-u", u"--user"})) return readUser(at, *after);
            if (at == firstWord_ && at + 1 < text_.size() && isBlank(text_[at + 1])) {
                // A list's hyphen: the item is the line's first word.
                firstWord_ = npos;
                expectedKey_ = Separator::line;
                return at + 1;
            }
        }
        if (unit == u'<' && text_.view().substr(at).starts_with(placeholder(structuredCredential))) {
            placeholderStart_ = at;
            placeholderEnd_ = at + placeholder(structuredCredential).size();
            if (at > 0 && text_[at - 1] == u'/') return placeholderEnd_;
            return readName({at, placeholderEnd_ - at}, true, at);
        }
        if (unit == u'<' && at + 1 < text_.size() && isNameUnit(text_[at + 1])) return readTag(at);
        if (isNameUnit(unit) && (at == 0 || !isNameUnit(text_[at - 1]))) return readWord(at);
        return at + 1;
    }

    /// Past `-H`, `--header` or whichever of `options` starts at `at`, and past the blanks or the `=` after it.
    std::optional<std::size_t> afterOption(std::size_t at, std::initializer_list<std::u16string_view> options) const {
        for (const std::u16string_view option : options) {
            const std::size_t end = at + option.size();
            if (!text_.holdsAt(at, option) || end >= text_.size()) continue;
            if (option.size() == 2 && text_[at + 1] != option[1]) continue;  // -h is not -H
            if (text_[end] == u'=') return end + 1;
            if (isBlank(text_[end])) return skipBlanks(end);
        }
        return std::nullopt;
    }

    std::size_t skipBlanks(std::size_t at) const {
        while (at < text_.size() && isBlank(text_[at])) ++at;
        return at;
    }

    /// The password of `-u user:password`, in quotes or not.
    std::size_t readUser(std::size_t option, std::size_t at) {
        std::optional<char16_t> quote;
        if (at < text_.size() && isQuote(text_[at])) quote = text_[at++];
        // A user's name, as it stands once tokens are replaced.
        std::size_t colon = at;
        while (colon < text_.size() && (isNameUnit(text_[colon]) || text_[colon] == u'.' || text_[colon] == u'@') &&
               tokenStarts_[colon] == noToken)
            ++colon;
        if (colon == text_.size() || text_[colon] != u':') return at;
        const std::size_t start = colon + 1;
        const std::size_t end = quote ? closingQuote(text_, start, *quote) : wordEnd(text_, start);
        noteKey(true, {option, true});
        if (end > start) redaction_.offer(credentialURL, {start, end - start}, {option, end - option});
        return std::max(end, start);
    }

    /// `<name>value</name>`, on one line.
    std::size_t readTag(std::size_t at) {
        const std::size_t nameStart = at + 1;
        std::size_t nameEnd = nameStart;
        while (nameEnd < text_.size() && isNameUnit(text_[nameEnd])) ++nameEnd;
        const Range name{nameStart, nameEnd - nameStart};
        if (nameEnd == text_.size() || text_[nameEnd] != u'>') return nameStart;
        const auto category = nameCategory(name);
        // A placeholder is no tag.
        if (!category || std::ranges::find(safePastePlaceholders, text_.view().substr(at, nameEnd + 1 - at)) !=
                             safePastePlaceholders.end())
            return nameStart;
        const std::size_t start = nameEnd + 1;
        const std::size_t end = closingTagAfter(start);
        if (end == start || !text_.holdsAt(end, u"</") ||
            !text_.holdsAt(end + 2, text_.view().substr(name.location, name.length)) ||
            end + 2 + name.length >= text_.size() || text_[end + 2 + name.length] != u'>')
            return nameStart;
        noteKey(true, {at, false});
        redaction_.offer(*category, {start, end - start}, {at, end - at});
        return end;
    }

    /// Where the first `</` after `at` on its line is, or the line's end. A line of tags that don't close is read once.
    std::size_t closingTagAfter(std::size_t at) {
        if (at < closingTagFrom_ || at > closingTag_) {
            closingTagFrom_ = at;
            closingTag_ = at;
            while (closingTag_ < text_.size() && !isBreak(text_[closingTag_]) && !text_.holdsAt(closingTag_, u"</"))
                ++closingTag_;
        }
        return closingTag_;
    }

    std::optional<SafePasteCategory> nameCategory(Range name) const {
        if (isAuthorizationName(text_, name)) return authorizationHeader;
        if (holdsTellingWord(text_, name)) return sensitiveAssignment;
        return std::nullopt;
    }

    /// Whether the colon at `at` starts the password of a URL, and so separates no setting. A URL that starts inside a
    /// value that was taken is no URL once the value is replaced.
    bool isPasswordColon(std::size_t at) const {
        const auto colon = std::ranges::lower_bound(passwordColons_, at, {}, &Address::colon);
        return colon != passwordColons_.end() && colon->colon == at && !redaction_.isTaken(colon->start);
    }

    /// Whether `at` lies in a URL before its at sign, and the URL does not start inside a value.
    bool isInAddress(std::size_t at) const {
        const auto after = std::ranges::upper_bound(passwordColons_, at, {}, &Address::start);
        return after != passwordColons_.begin() && at < std::prev(after)->atSign &&
               !redaction_.isTaken(std::prev(after)->start);
    }

    /// What a line's first word makes of the names after it.
    enum class LineKind : std::uint8_t { other, netrc, dockerfile };

    /// A run of name units that starts at `start`. It is read as it will stand once its tokens are replaced: a token
    /// that ends inside it leaves the rest of it for a name, and one that takes all of it leaves its placeholder.
    std::size_t readWord(std::size_t start) {
        std::size_t end = start;
        while (end < text_.size() && isNameUnit(text_[end])) ++end;
        // A token starts at the start of the run or before it.
        std::size_t rest = start;
        for (std::size_t at = start; at < end; ++at) {
            if (tokenStarts_[at] != noToken) rest = at + 1;
        }
        // A name right after a token starts where the token does, as it will right after its placeholder.
        const std::size_t place = rest > start               ? std::min<std::size_t>(tokenStarts_[start], start)
                                  : start == placeholderEnd_ ? placeholderStart_
                                                             : start;
        // A folder in a path is no name.
        if (place > 0 && text_[place - 1] == u'/') return end;
        if (rest == end) return readName({place, end - place}, true, place);
        if (start == firstWord_) {
            const std::u16string_view word = text_.view().substr(start, end - start);
            if (std::ranges::equal(word, std::u16string_view(u"machine"), {}, upper, upper) ||
                std::ranges::equal(word, std::u16string_view(u"default"), {}, upper, upper))
                lineKind_ = LineKind::netrc;
            if (word == u"ENV") lineKind_ = LineKind::dockerfile;
            if (word == u"export") {
                // The name after it starts the line.
                firstWord_ = npos;
                expectedKey_ = Separator::line;
                return end;
            }
        }
        return readName({rest, end - rest}, false, place);
    }

    /// A name, and the separator and value after it, if any. A redacted name is a token's, which may have held a
    /// telling word: it is read as a setting's.
    std::size_t readName(Range name, bool isRedacted, std::size_t place) {
        const std::size_t start = name.location;
        const std::size_t end = name.end();
        const bool isFirstWord = start == firstWord_;
        const std::optional<SafePasteCategory> category =
            isRedacted ? std::optional(sensitiveAssignment) : nameCategory(name);
        if (!category) return end;

        // A quote right before the name either closes after it, around a quoted name, or holds the whole setting.
        const std::optional<char16_t> opening =
            start > 0 && isQuote(text_[start - 1]) ? std::optional(text_[start - 1]) : std::nullopt;
        const std::size_t keyStart = opening ? start - 1 : place;
        const bool isQuotedName = opening && end < text_.size() && text_[end] == *opening;
        std::size_t after = end;
        bool isIndexed = false;
        if (isQuotedName) {
            ++after;
            // A key into a map: os.environ["NAME"].
            if (after < text_.size() && text_[after] == u']') ++after, isIndexed = true;
        }
        const std::optional<char16_t> enclosing = opening && !isQuotedName ? opening : std::nullopt;
        const bool isLineStart = keyStart == firstWord_;
        bool isKeyPlace = isLineStart || keyStart == keyPlace_;

        std::size_t separator = skipBlanks(after);
        std::optional<Separator> form;
        std::size_t separatorEnd = separator;
        const auto unitAt = [&](std::size_t at) { return at < text_.size() ? text_[at] : u'\0'; };
        const char16_t first = unitAt(separator);
        const char16_t second = unitAt(separator + 1);
        bool isSymbol = false;
        // Whether it is a setting only as it stands where a key starts.
        bool isByOpener = false;
        if (first == u':' && (second != u':' || separator == after) && isPasswordColon(separator)) {
            // Should the address be cut short, the colon separates a setting after all.
            std::optional<Separator> unless;
            if (isQuotedName && !isIndexed)
                unless = Separator::key;
            else if (enclosing)
                unless = Separator::line;
            else if (keyStart == keyPlace_)
                unless = keyForm_;
            if (unless && *category == authorizationHeader && *unless == Separator::line) unless = Separator::header;
            if (unless) {
                redaction_.noteKeyBeforePassword({separator, *category, *unless, enclosing});
                noteKey(true, {keyStart, isKeyPlace, npos, false, separator, true});
            }
        }
        if (first == u'=' && second == u'>') {
            separatorEnd = separator + 2;
            // Prose may point with an arrow: a bare name takes one only where a key starts, or right beside it, or
            // before a quoted value, which stays a value once it is replaced.
            isSymbol = start > 0 && text_[start - 1] == u':';
            const std::size_t pointedAt = skipBlanks(separatorEnd);
            const bool isPointed = isQuotedName || isSymbol || separator == after || isQuote(unitAt(pointedAt)) ||
                                   text_.view().substr(pointedAt).starts_with(placeholder(sensitiveAssignment));
            if (*category == authorizationHeader && !isQuotedName)
                form = Separator::line;
            else if (isPointed || keyStart == keyPlace_)
                form = Separator::key, isByOpener = !isPointed;
        } else if ((first == u'=' && (second != u'=' || separator == after)) || (first == u':' && second == u'=')) {
            // `==` right after a name gives it a value that starts with `=`, as a shell reads it; with white space
            // before it, it compares.
            separatorEnd = separator + (first == u':' ? 2 : 1);
            if (*category == authorizationHeader)
                form = Separator::line;
            else if (isQuotedName && !isIndexed)
                form = Separator::key;
            else
                form = isBlank(unitAt(separatorEnd)) ? Separator::line : Separator::equals;
        } else if (first == u':' && (second != u':' || separator == after) && !isPasswordColon(separator)) {
            // `::` right after a name is `:` with a value that starts with `:`, like `==`.
            separatorEnd = separator + 1;
            if (isQuotedName && !isIndexed)
                form = Separator::key;
            else if (enclosing)
                form = Separator::line;
            else if (keyStart == keyPlace_)
                form = keyForm_, isByOpener = true;
        } else if (separator > after && !isQuotedName && *category == sensitiveAssignment) {
            // A name and its value with only white space between. Where the line's first word makes it a setting,
            // the line is one, and so holds no value of the line above, which would take that word.
            if (lineKind_ == LineKind::dockerfile && !isFirstWord) {
                form = Separator::line;
                isKeyPlace = true;
            } else if (name.length == 8 && text_.holdsAt(start, u"password") &&
                       (lineKind_ == LineKind::netrc || (isFirstWord && isLastWordOfLine(separator)))) {
                form = Separator::word;
                isKeyPlace = isKeyPlace || lineKind_ == LineKind::netrc;
            }
        }
        if (!form) return end;
        if (*category == authorizationHeader && *form == Separator::line) form = Separator::header;

        // A header's line ends only at CR or LF.
        const bool isHeader = *form == Separator::header;
        std::size_t valueStart = skipBlanks(separatorEnd);
        while (isHeader && valueStart < text_.size() && isSpace(text_[valueStart]) && !isBreak(text_[valueStart]))
            ++valueStart;
        const bool startsComment = !isHeader && valueStart > separatorEnd && valueStart < text_.size() &&
                                   (text_[valueStart] == u'#' || text_[valueStart] == u';');
        std::size_t valueStop = valueStart;
        if (valueStart < text_.size() && !(isHeader ? isBreak : isLineEnd)(text_[valueStart]) && !startsComment)
            valueStop = valueEnd(text_, valueStart, *form, enclosing);
        // What made it a key stays with its name: a second redaction has to find it there.
        const std::size_t opener = keyStart == keyPlace_ ? keyOpener_ : npos;
        const std::size_t extentStart = isSymbol ? keyStart - 1 : opener != npos ? opener : keyStart;
        if (valueStop == valueStart) {
            // No value on this line. A setting that starts its line may take the next one's first word.
            const std::size_t next = afterSpaces(separatorEnd);
            const bool isFollowed = next < text_.size() && text_[next] != u'#' && text_[next] != u';';
            noteKey(isFollowed, {keyStart, isKeyPlace, opener, isByOpener, first == u':' ? separator : npos});
            // It holds no value, but what it is must not change under a second redaction. In a URL, though, it is
            // part of a user's name or of the password that is hidden.
            if (isFollowed && !isInAddress(keyStart)) redaction_.keepName({keyStart, separatorEnd - keyStart});
            if (isFollowed && isLineStart && !enclosing && *category == sensitiveAssignment &&
                (*form == Separator::equals || *form == Separator::line)) {
                // A setting that starts the line takes it from the value above, if any.
                if (pending_) settlePending(lineEndAfter(separatorEnd));
                pending_ = Pending{keyStart, next, *form};
            }
            return std::max(valueStart, separatorEnd);
        }
        noteKey(true, {keyStart, isKeyPlace, opener, isByOpener, first == u':' ? separator : npos});
        redaction_.offer(*category, {valueStart, valueStop - valueStart}, {extentStart, valueStop - extentStart});
        return valueStop;
    }

    /// Whether the word at `at` ends its line, and holds no separator or quote that would make it a setting, nor a
    /// path, which could be a home path to replace.
    bool isLastWordOfLine(std::size_t at) const {
        const std::size_t word = wordEnd(text_, at);
        for (std::size_t unit = at; unit < word; ++unit) {
            if (std::u16string_view(u"=:'\"/~").find(text_[unit]) != std::u16string_view::npos) return false;
        }
        const std::size_t end = skipBlanks(word);
        return end == text_.size() || isLineEnd(text_[end]);
    }

    std::size_t lineEndAfter(std::size_t at) const {
        while (at < text_.size() && !isLineEnd(text_[at])) ++at;
        return at;
    }

    std::size_t afterSpaces(std::size_t at) const {
        while (at < text_.size() && isSpace(text_[at])) ++at;
        return at;
    }

    /// A name with its separator starts at `setting.at`. With `isTaken`, it has a value of its own, or something
    /// follows that may be. Such names on the line of a pending value decide whether it takes one.
    void noteKey(bool isTaken, const Pending::Setting& setting) {
        if (pending_ && isTaken && setting.at >= pending_->start) pending_->settings.push_back(setting);
    }

    /// At the end of a line or of the text, `at`: a value that starts before it is read now, once the names on its
    /// line are. So it is read once, up to the end of that line.
    void settlePending(std::size_t at) {
        if (!pending_ || pending_->start >= at) return;
        const Pending value = std::move(*pending_);
        pending_.reset();
        const std::optional<std::size_t> end = pendingEnd(text_, value, at);
        if (!value.settings.empty()) redaction_.notePending(value, at, end.value_or(value.start));
        if (end && *end > value.start)
            redaction_.offer(sensitiveAssignment, {value.start, *end - value.start},
                             {value.keyStart, *end - value.keyStart});
    }

    const Units& text_;
    Redaction& redaction_;
    std::span<const std::uint32_t> tokenStarts_;
    std::span<const Address> passwordColons_;
    /// Where the current line's first word starts.
    std::size_t firstWord_ = npos;
    /// What a `:` after a name makes of the value, where the next word may be a key: the start of a line, the place
    /// after `-H`, `{` or `,`.
    std::optional<Separator> expectedKey_;
    std::size_t keyPlace_ = npos;
    Separator keyForm_ = Separator::line;
    /// The `{` or `,` that made the next word a key, and the one before the key place.
    std::size_t opener_ = npos;
    std::size_t keyOpener_ = npos;
    LineKind lineKind_ = LineKind::other;
    std::optional<Pending> pending_;
    /// The last placeholder of a token that was read as a name.
    std::size_t placeholderStart_ = npos;
    std::size_t placeholderEnd_ = npos;
    std::size_t closingTagFrom_ = npos;
    std::size_t closingTag_ = 0;
};

/// Ends at the first at sign, which leaves the rest of the address open to further matches. Like the detector's
/// pattern, it commits to the first place where a scheme can start, and a scheme starts beside anything but an ASCII
/// letter, digit or underscore: a letter of another script or an invisible character is its edge too. The user's name
/// may be empty, as some servers have none.
const Regex& credentialURLPattern() {
    static const Regex pattern(R"((?<![A-Za-z0-9+.-])(?>[A-Za-z0-9+.-]*?(?<![A-Za-z0-9_])[A-Za-z][A-Za-z0-9+.-]*))"
                               R"(://[^\s/:@]*:([^\s/@]+)@(?=\S))");
    return pattern;
}

/// A password may hold at signs: it runs to the last one before the host, which holds none, nor white space, a slash,
/// a question mark, a number sign or a quote. `password` ends at the first. It stops short of a value that was taken,
/// which a second redaction would find replaced.
Range wholePassword(const Units& text, Range password, const Redaction& redaction) {
    for (std::size_t at = password.end();;) {
        std::size_t next = at + 1;
        while (next < text.size() && !isSpace(text[next]) &&
               std::u16string_view(u"/@?#\"'").find(text[next]) == std::u16string_view::npos)
            ++next;
        if (next == at + 1 || next + 1 >= text.size() || text[next] != u'@' || isSpace(text[next + 1]) ||
            !redaction.isFree({at, next + 1 - at}))
            return {password.location, at - password.location};
        at = next;
    }
}

bool isPathUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'_' || unit == u'~';
}

/// "/home/NAME" and "/Users/NAME" where a path starts: not after a letter, a digit, an underscore or the `~` of a home
/// path, as the text stands once its other values are replaced.
void offerHomePaths(const Units& text, Redaction& redaction) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'/') continue;
        const std::size_t folder = text.view().substr(at).starts_with(u"/home/")    ? 6
                                   : text.view().substr(at).starts_with(u"/Users/") ? 7
                                                                                    : 0;
        if (folder == 0 || (at > 0 && isPathUnit(text[at - 1]) && !redaction.isReplaced(at - 1))) continue;
        std::size_t end = at + folder;
        while (end < text.size() && text[end] != u'/' && !isSpace(text[end])) ++end;
        if (end == at + folder) continue;
        redaction.offerHomePath({at, end - at}, folder);
        at = end - 1;
    }
}

constexpr std::size_t npos = std::u16string_view::npos;

/// Whether `text` is made of credential placeholders only.
bool isPlaceholders(std::u16string_view text) {
    while (!text.empty()) {
        const auto mask = std::ranges::find_if(
            credentialCategories, [&](SafePasteCategory category) { return text.starts_with(placeholder(category)); });
        if (mask == credentialCategories.end()) return false;
        text.remove_prefix(placeholder(*mask).size());
    }
    return true;
}

/// The text as it will stand once `done` is put in place, with where each of its units stood: a placeholder's units
/// stand for all that it replaces.
struct StandingText {
    StandingText(std::u16string_view text, std::span<const Replacement> done) : places(text.size() + 1) {
        std::size_t copied = 0;
        const auto copyTo = [&](std::size_t end) {
            for (; copied < end; ++copied) {
                places[copied] = units.size();
                units.push_back(text[copied]);
                origins.push_back({copied, 1});
            }
        };
        for (const auto& [category, value] : done) {
            copyTo(value.location);
            placed.push_back(units.size());
            std::fill_n(places.begin() + std::ptrdiff_t(value.location), value.length, units.size());
            units.append(placeholder(category));
            origins.resize(units.size(), value);
            copied = value.end();
        }
        copyTo(text.size());
        places[text.size()] = units.size();
    }

    /// Whether the unit at `at` of the text stands as itself.
    bool isKept(std::size_t at) const { return origins[places[at]] == Range{at, 1} && !isPlaced(places[at]); }

    bool isPlaced(std::size_t at) const { return std::ranges::binary_search(placed, at); }

    std::u16string units;
    std::vector<Range> origins;
    /// Where each placeholder starts.
    std::vector<std::size_t> placed;
    /// Where each unit of the text, and its end, stands: a replaced one where its placeholder starts.
    std::vector<std::size_t> places;
};

/// Replacing a value with white space, or a home path, which leaves a `~` where its slashes stood, may join the parts
/// of an address that a second redaction would then find. Its password is hidden now, whole with what it holds.
void offerJoinedAddresses(const Units& text, Redaction& redaction) {
    const std::u16string_view units = text.view();
    if (units.find(u"://") == npos) return;
    const std::vector<Replacement> done = redaction.replacementsInOrder();
    if (done.empty()) return;
    // The first placeholder in such an address stands after its `://`, with no white space between, and took what
    // kept the address apart.
    std::vector<bool> isAfterScheme(text.size() + 1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        isAfterScheme[at + 1] =
            !isSpace(units[at]) &&
            (isAfterScheme[at] || (units[at] == u'/' && at >= 2 && units.substr(at - 2, 3) == u"://"));
    }
    const auto mayJoin = [&](const Replacement& replacement) {
        return isAfterScheme[replacement.value.location] &&
               (replacement.category == homePath ||
                std::ranges::any_of(
                    text.view().substr(replacement.value.location, replacement.value.length),
                    [](char16_t unit) { return isSpace(unit) || unit == u'/' || unit == u':' || unit == u'@'; }));
    };
    if (redaction.keysBeforePasswords().empty() && std::ranges::none_of(done, mayJoin)) return;
    const StandingText standing(text.view(), done);
    const std::u16string& joined = standing.units;
    const std::vector<Range>& origins = standing.origins;
    const std::vector<std::size_t>& placed = standing.placed;
    std::vector<std::size_t> places(text.size(), npos);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (standing.isKept(at)) places[at] = standing.places[at];
    }
    const Units stands(joined);
    const Redaction unread(joined);
    const std::vector<text::Regex::Match> addresses = credentialURLPattern().matches(joined);
    // Where the address starts whose password each colon starts.
    std::vector<std::size_t> addressAt(joined.size(), npos);
    for (const auto& match : addresses) addressAt[match[1]->location - 1] = match[0]->location;
    // An address that a replacement breaks leaves its colon to separate the name before it from a value. Where that
    // value takes the start of a later address, that is no address either.
    std::vector<bool> isInKeyValue(joined.size() + 1);
    for (const auto& key : redaction.keysBeforePasswords()) {
        const std::size_t colon = places[key.colon];
        if (colon == npos || (addressAt[colon] != npos && !isInKeyValue[addressAt[colon]]) ||
            colon + 1 >= joined.size() || isSpace(joined[colon + 1]))
            continue;
        const std::size_t end = valueEnd(stands, colon + 1, key.separator, key.quote);
        if (end <= colon + 1 || isPlaceholders(stands.view().substr(colon + 1, end - colon - 1))) continue;
        std::fill(isInKeyValue.begin() + std::ptrdiff_t(colon + 1), isInKeyValue.begin() + std::ptrdiff_t(end), true);
        const std::size_t start = origins[colon + 1].location;
        redaction.replaceWhole(key.category, {start, origins[end - 1].end() - start});
    }
    for (const auto& match : addresses) {
        const auto mask = std::ranges::lower_bound(placed, match[0]->location);
        if (mask == placed.end() || *mask >= match[1]->end() || isInKeyValue[match[0]->location]) continue;
        const Range password = wholePassword(stands, match[1].value(), unread);
        if (isPlaceholders(stands.view().substr(password.location, password.length))) continue;
        const std::size_t start = origins[password.location].location;
        redaction.replaceWhole(credentialURL, {start, origins[password.end() - 1].end() - start});
    }
}

/// A pending value that settings on its line cut short or took the line from is read again on that line as it will
/// stand, as a second redaction reads it: a setting whose name a password or another value hides is gone, and a home
/// path or a token that is replaced may take a quote or a space that decided where the value's first word ends. What
/// it then takes beyond what it took is replaced whole with what it holds. Tells how many units it read.
std::size_t offerPendingsAsTheyStand(const Units& text, Redaction& redaction) {
    if (redaction.decidedPendings().empty()) return 0;
    std::size_t visited = 0;
    const std::vector<Replacement> done = redaction.replacementsInOrder();
    // A token only takes the units before a name along, and leaves the name to stand after its placeholder.
    const auto isSwallowed = [&](std::size_t at) {
        const auto after =
            std::ranges::upper_bound(done, at, {}, [](const Replacement& r) { return r.value.location; });
        return after != done.begin() && std::prev(after)->value.end() > at &&
               std::prev(after)->category != structuredCredential;
    };
    // Whether a replacement starts or ends between `from` and `to`.
    const auto isReplacedIn = [&](std::size_t from, std::size_t to) {
        const auto first = std::ranges::upper_bound(done, from, {}, [](const Replacement& r) { return r.value.end(); });
        return first != done.end() && first->value.location < to;
    };
    std::optional<StandingText> standing;
    for (const auto& [value, lineEnd, end] : redaction.decidedPendings()) {
        // A line that no replacement changes reads as it did.
        if (!isReplacedIn(value.start, std::max(lineEnd, end))) continue;
        if (!standing) standing.emplace(text.view(), done);
        // The colons that start passwords on the line as it stands. No address crosses a line end, nor looks
        // behind one.
        std::vector<std::size_t> passwordColons;
        if (std::ranges::any_of(value.settings,
                                [](const Pending::Setting& setting) { return setting.colon != npos; })) {
            const std::size_t from = standing->places[value.start];
            const std::u16string_view line =
                std::u16string_view(standing->units).substr(from, standing->places[lineEnd] - from);
            for (const auto& match : credentialURLPattern().matches(line))
                passwordColons.push_back(from + match[1]->location - 1);
        }
        // The value may start with a path or a token that is replaced.
        if (standing->origins[standing->places[value.start]].location != value.start) continue;
        Pending stands{value.keyStart, standing->places[value.start], value.separator};
        for (Pending::Setting setting : value.settings) {
            // A colon that starts a password separates no setting; one that no longer does separates one.
            if (isSwallowed(setting.at) ||
                (setting.colon != npos &&
                 (!standing->isKept(setting.colon) ||
                  std::ranges::binary_search(passwordColons, standing->places[setting.colon]))))
                continue;
            setting.isInAddress = false;
            // Without what made it start where a key does, it no longer does.
            if (setting.opener != npos && isSwallowed(setting.opener)) {
                if (setting.needsOpener) continue;
                setting.startsLine = false;
            }
            setting.at = standing->places[setting.at];
            stands.settings.push_back(setting);
        }
        const Units units(standing->units);
        const std::optional<std::size_t> standingEnd = pendingEnd(units, stands, standing->places[lineEnd]);
        visited += units.visited();
        if (!standingEnd || *standingEnd <= stands.start) continue;
        const std::size_t last = standing->origins[*standingEnd - 1].end();
        if (last <= end || isPlaceholders(trimmed(units.view().substr(stands.start, *standingEnd - stands.start))))
            continue;
        redaction.replaceWhole(sensitiveAssignment, {value.start, last - value.start});
    }
    return visited;
}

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
    std::size_t unitsRead = 0;
    return redact(text, unitsRead);
}

SafePasteRedactionResult SafePasteRedactor::redact(std::string_view text, std::size_t& unitsRead) const {
    unitsRead = 0;
    if (std::ssize(text) > maximumInputByteCount_) return SafePasteRefusal::inputTooLarge;
    const std::u16string units = toUtf16(text);
    try {
        // Keys first, since a block swallows whatever it holds: the other rules then read the text as it will stand,
        // and find in it just what a second redaction would find.
        std::vector<Replacement> keys;
        for (const Range block : findPrivateKeyBlocks(units)) keys.push_back({privateKey, block});
        const std::u16string keyless = replaced(units, keys);
        const Units reader(keyless);

        // The tokens that stand apart from each other and from placeholders, so that names are read as they will
        // stand. A token that runs into a value is still dropped later, but a name never lies inside a value.
        const std::vector<Range> tokens = structuredCredentials(secretDetector_, keyless);
        std::vector<std::uint32_t> tokenStarts(keyless.size(), Grammar::noToken);
        for (const Range token : tokens) {
            const auto first = tokenStarts.begin() + std::ptrdiff_t(token.location);
            if (std::any_of(first, first + std::ptrdiff_t(token.length),
                            [](std::uint32_t start) { return start != Grammar::noToken; }))
                continue;
            std::fill_n(first, token.length, std::uint32_t(token.location));
        }
        Redaction redaction(keyless);
        const std::vector<text::Regex::Match> addresses = credentialURLPattern().matches(keyless);
        std::vector<Grammar::Address> passwordColons;
        for (const auto& match : addresses)
            passwordColons.push_back({match[0]->location, match[1]->location - 1, match[1]->end()});
        Grammar(reader, redaction, tokenStarts, passwordColons).run();
        for (const auto& match : addresses) {
            const Range password = wholePassword(reader, match[1].value(), redaction);
            const Range whole{match[0]->location, std::max(match[0]->end(), password.end() + 1) - match[0]->location};
            redaction.offerValue(credentialURL, password, whole, reader);
        }
        // A key's edge is the unit right beside it, and a value never ends right beside a key, so replacing values
        // brings no further token to light.
        for (const Range token : tokens) redaction.offerToken(token);
        offerHomePaths(reader, redaction);
        offerJoinedAddresses(reader, redaction);
        unitsRead = offerPendingsAsTheyStand(reader, redaction) + reader.visited();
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

#include "VerazAda/admission/RichTextScan.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "VerazAda/admission/SecretDetector.h"
#include "VerazAda/text/Text.h"
#include "base/Encoding.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

/// Counts the name and the ';'.
constexpr std::size_t maximumEntityLength = 12;

bool isScalar(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// These three take characters off the front of `rest`.

std::string_view takeCharacter(std::string_view& rest) {
    const std::string_view character = text::firstCharacter(rest);
    rest.remove_prefix(character.size());
    return character;
}

bool take(std::string_view& rest, std::string_view character) {
    if (!rest.starts_with(character) || text::firstCharacter(rest) != character) return false;
    rest.remove_prefix(character.size());
    return true;
}

std::string_view takeWhile(std::string_view& rest, bool (*belongs)(std::string_view)) {
    const std::string_view start = rest;
    while (!rest.empty() && belongs(rest)) takeCharacter(rest);
    return start.substr(0, start.size() - rest.size());
}

/// What the text between '&' and ';' stands for, of XML's five names.
std::optional<char32_t> namedEntity(std::string_view name) {
    static const std::map<std::string, char32_t> named{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const auto entity = named.find(asciiLowercased(name));
    if (entity == named.end()) return std::nullopt;
    return entity->second;
}

/// Reduces RTF as a reader does that knows escapes and groups, and nothing of destinations.
class RtfReduction {
public:
    explicit RtfReduction(std::string_view rtf) : rest_(rtf) {}

    std::string run() && {
        while (!rest_.empty()) {
            const std::string_view character = takeCharacter(rest_);
            if (character == "\\") {
                reduceEscape();
            } else if (character == "{") {
                fallbackCounts_.push_back(fallbackCounts_.back());
            } else if (character == "}") {
                if (fallbackCounts_.size() > 1) fallbackCounts_.pop_back();
            } else {
                output_ += character;
            }
        }
        return std::move(output_);
    }

private:
    /// `rest_` starts after a backslash.
    void reduceEscape() {
        const std::string_view next = text::firstCharacter(rest_);
        if (next == "\\" || next == "{" || next == "}") {
            output_ += takeCharacter(rest_);
        } else if (take(rest_, "'")) {
            reduceHexEscape();
        } else {
            reduceControlWord();
        }
    }

    void reduceHexEscape() {
        const std::string_view digits = text::prefix(rest_, 2);
        const auto byte = parseInteger<std::uint8_t>(digits, 16);
        if (digits.size() != 2 || !byte) return;
        appendScalar(output_, *byte);
        rest_.remove_prefix(2);
    }

    void reduceControlWord() {
        const std::string_view word = takeWhile(rest_, text::isLetter);
        const bool isNegative = take(rest_, "-");
        const auto parameter = parseInteger<std::int64_t>(takeWhile(rest_, text::isNumber));
        take(rest_, " ");
        if (!parameter) return;

        const std::int64_t value = isNegative ? -*parameter : *parameter;
        if (word == "uc") {
            fallbackCounts_.back() = static_cast<std::size_t>(std::max<std::int64_t>(value, 0));
        } else if (word == "u") {
            const auto unit = static_cast<char16_t>(value);
            if (isScalar(unit)) appendScalar(output_, unit);
            skipFallback();
        }
    }

    /// What a reader without Unicode shows in place of a Unicode escape: as many characters as the innermost \ucN
    /// says, one if none does, where an escape counts as one. The group's end ends them early.
    void skipFallback() {
        for (std::size_t count = fallbackCounts_.back(); count > 0 && !rest_.empty(); --count) {
            if (rest_.starts_with('{') || rest_.starts_with('}')) return;
            if (!take(rest_, "\\")) {
                takeCharacter(rest_);
            } else if (take(rest_, "'")) {
                rest_.remove_prefix(text::prefix(rest_, 2).size());
            } else if (takeWhile(rest_, text::isLetter).empty()) {
                takeCharacter(rest_);
            } else {
                take(rest_, "-");
                takeWhile(rest_, text::isNumber);
                take(rest_, " ");
            }
        }
    }

    std::string_view rest_;
    std::string output_;
    /// One for each open group.
    std::vector<std::size_t> fallbackCounts_{1};
};

/// What a browser shows for the numeric reference `number`: the windows-1252 character for a code of a C1 control that
/// has one, and U+FFFD for what stands for no character.
char32_t referencedCharacter(char32_t number) {
    static constexpr std::array<char16_t, 32> windows1252{
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    if (number == 0 || !isScalar(number)) return 0xFFFD;
    if (number >= 0x80 && number <= 0x9F) return windows1252[number - 0x80];
    return number;
}

/// `rest` starts after "&#". As browsers read it, the reference ends at the first character that is not one of its
/// digits, and takes a ';' that follows.
std::optional<char32_t> takeNumericReference(std::string_view& rest) {
    const bool isHex = rest.starts_with('x') || rest.starts_with('X');
    const int base = isHex ? 16 : 10;
    std::string_view digits = rest.substr(isHex ? 1 : 0);
    digits = digits.substr(0, digits.find_first_not_of(isHex ? "0123456789abcdefABCDEF" : "0123456789"));
    if (digits.empty()) return std::nullopt;

    // Past the largest scalar, the number counts only as too large.
    constexpr char32_t tooLarge = 0x110000;
    char32_t number = 0;
    for (const char digit : digits) {
        const char32_t value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
        number = std::min<char32_t>(number * base + value, tooLarge);
    }
    rest.remove_prefix(digits.end() - rest.begin());
    if (rest.starts_with(';')) rest.remove_prefix(1);
    return referencedCharacter(number);
}

/// `rest` starts after an ampersand. Takes the longest name that browsers read in text with or without a ';', as
/// they do even when a letter or digit follows it, and a ';' after it. A longer name that starts with one of these,
/// such as "notin;", reads as the shorter name and the letters after it: more than a browser shows, never less.
std::optional<char32_t> takeLegacyReference(std::string_view& rest) {
    static const std::unordered_map<std::string_view, char32_t> named{
        {"amp", '&'},     {"AMP", '&'},     {"lt", '<'},      {"LT", '<'},      {"gt", '>'},      {"GT", '>'},
        {"quot", '"'},    {"QUOT", '"'},    {"nbsp", 0xA0},   {"iexcl", 0xA1},  {"cent", 0xA2},   {"pound", 0xA3},
        {"curren", 0xA4}, {"yen", 0xA5},    {"brvbar", 0xA6}, {"sect", 0xA7},   {"uml", 0xA8},    {"copy", 0xA9},
        {"COPY", 0xA9},   {"ordf", 0xAA},   {"laquo", 0xAB},  {"not", 0xAC},    {"shy", 0xAD},    {"reg", 0xAE},
        {"REG", 0xAE},    {"macr", 0xAF},   {"deg", 0xB0},    {"plusmn", 0xB1}, {"sup2", 0xB2},   {"sup3", 0xB3},
        {"acute", 0xB4},  {"micro", 0xB5},  {"para", 0xB6},   {"middot", 0xB7}, {"cedil", 0xB8},  {"sup1", 0xB9},
        {"ordm", 0xBA},   {"raquo", 0xBB},  {"frac14", 0xBC}, {"frac12", 0xBD}, {"frac34", 0xBE}, {"iquest", 0xBF},
        {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2},  {"Atilde", 0xC3}, {"Auml", 0xC4},   {"Aring", 0xC5},
        {"AElig", 0xC6},  {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA},  {"Euml", 0xCB},
        {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icirc", 0xCE},  {"Iuml", 0xCF},   {"ETH", 0xD0},    {"Ntilde", 0xD1},
        {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},  {"Otilde", 0xD5}, {"Ouml", 0xD6},   {"times", 0xD7},
        {"Oslash", 0xD8}, {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},  {"Uuml", 0xDC},   {"Yacute", 0xDD},
        {"THORN", 0xDE},  {"szlig", 0xDF},  {"agrave", 0xE0}, {"aacute", 0xE1}, {"acirc", 0xE2},  {"atilde", 0xE3},
        {"auml", 0xE4},   {"aring", 0xE5},  {"aelig", 0xE6},  {"ccedil", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9},
        {"ecirc", 0xEA},  {"euml", 0xEB},   {"igrave", 0xEC}, {"iacute", 0xED}, {"icirc", 0xEE},  {"iuml", 0xEF},
        {"eth", 0xF0},    {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3}, {"ocirc", 0xF4},  {"otilde", 0xF5},
        {"ouml", 0xF6},   {"divide", 0xF7}, {"oslash", 0xF8}, {"ugrave", 0xF9}, {"uacute", 0xFA}, {"ucirc", 0xFB},
        {"uuml", 0xFC},   {"yacute", 0xFD}, {"thorn", 0xFE},  {"yuml", 0xFF}};
    constexpr std::size_t longestName = 6;
    const std::string_view start = rest.substr(0, longestName);
    const std::size_t run = std::min(
        start.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), start.size());
    for (std::size_t length = run; length > 1; --length) {
        const auto entity = named.find(rest.substr(0, length));
        if (entity == named.end()) continue;
        rest.remove_prefix(length);
        if (rest.starts_with(';')) rest.remove_prefix(1);
        return entity->second;
    }
    return std::nullopt;
}

/// `rest` starts after an ampersand. Takes, with its ';', a numeric reference to a character or one of XML's five
/// names, else nothing: what a reader reads that wants the ';'.
std::optional<char32_t> takeTerminatedReference(std::string_view& rest) {
    const std::size_t length = rest.substr(0, maximumEntityLength).find(';');
    if (length == rest.npos) return std::nullopt;
    const std::string_view name = rest.substr(0, length);
    std::optional<char32_t> scalar;
    if (name.starts_with('#')) {
        const bool isHex = name.starts_with("#x") || name.starts_with("#X");
        const auto value = parseInteger<std::uint32_t>(name.substr(isHex ? 2 : 1), isHex ? 16 : 10);
        if (value && isScalar(*value)) scalar = *value;
    } else {
        scalar = namedEntity(name);
    }
    if (scalar) rest.remove_prefix(length + 1);
    return scalar;
}

/// `rest` starts after an ampersand. Takes a reference as browsers read it in text, else nothing.
std::optional<char32_t> takeBrowserReference(std::string_view& rest) {
    if (rest.starts_with('#')) {
        std::string_view afterHash = rest.substr(1);
        const auto scalar = takeNumericReference(afterHash);
        if (scalar) rest = afterHash;
        return scalar;
    }
    if (const auto scalar = takeTerminatedReference(rest)) return scalar;
    return takeLegacyReference(rest);
}

using ReferenceReader = std::optional<char32_t> (*)(std::string_view&);

/// Reads HTML to the text it shows, a character or a reference at a time, as `takeReference` reads references.
class HtmlReading {
public:
    HtmlReading(std::string_view html, ReferenceReader takeReference) : rest_(html), takeReference_(takeReference) {}

    bool isDone() const { return rest_.empty(); }
    const char* position() const { return rest_.data(); }
    std::string take() && { return std::move(text_); }

    /// Reads the next character or reference, unless `takeReference` reads that reference otherwise: to another
    /// character or another end. Then it reads nothing and returns false.
    bool stepAlike(ReferenceReader takeReference) {
        if (isInTag_ || !rest_.starts_with('&')) {
            step();
            return true;
        }
        std::string_view mine = rest_.substr(1);
        std::string_view theirs = mine;
        const auto scalar = takeReference_(mine);
        if (scalar != takeReference(theirs) || mine.data() != theirs.data()) return false;
        appendScalar(text_, scalar.value_or('&'));
        rest_ = mine;
        return true;
    }

    /// This reading so far, to go on reading references with `takeReference`.
    HtmlReading readingOnWith(ReferenceReader takeReference) const {
        HtmlReading copy = *this;
        copy.takeReference_ = takeReference;
        return copy;
    }

    void step() {
        const std::string_view character = takeCharacter(rest_);
        if (isInTag_ || character == "<") {
            isInTag_ = character != ">";
        } else if (character != "&") {
            text_ += character;
        } else {
            appendScalar(text_, takeReference_(rest_).value_or('&'));
        }
    }

private:
    std::string_view rest_;
    ReferenceReader takeReference_;
    std::string text_;
    bool isInTag_ = false;
};

/// What `html` shows to a browser and, when that differs, to a reader that wants each reference's ';' and knows no
/// names beyond XML's five. Such a reader shows as text a reference that a browser reads, and that text may hold the
/// start of a key, as in "&EgraveyJ..." and "&#xeyJ...", or end a key that a browser joins to what follows, as in
/// "...Q7&#65". The second reading starts as a copy of the first where they part, and the two go on side by side, each
/// through every character once.
std::vector<std::string> htmlReadings(std::string_view html) {
    HtmlReading browser(html, takeBrowserReference);
    std::optional<HtmlReading> strict;
    while (!browser.isDone()) {
        if (!strict) {
            if (browser.stepAlike(takeTerminatedReference)) continue;
            strict = browser.readingOnWith(takeTerminatedReference);
        }
        browser.step();
        while (strict->position() < browser.position()) strict->step();
    }
    if (!strict) return {std::move(browser).take()};
    return {std::move(browser).take(), std::move(*strict).take()};
}

bool containsSecret(std::string_view text) {
    return SecretDetector::shared().mayContainSecret(text);
}

/// The texts that `bytes` may stand for: as UTF-8, else Latin-1; and when they hold a zero byte, which every ASCII
/// character brings in UTF-16, as UTF-16 in either byte order. A mark may be missing, and damage must not hide what
/// follows it, so the units are read as they stand.
std::vector<std::string> readings(ByteView bytes) {
    std::vector<std::string> texts{isValidUtf8(bytes) ? std::string(bytes) : decodeLatin1(bytes)};
    if (bytes.find('\0') == bytes.npos) return texts;
    for (const std::endian order : {std::endian::little, std::endian::big})
        texts.push_back(toUtf8(utf16Units(bytes, order)));
    return texts;
}

/// Scans the markup, then each text that `reduce` makes of it.
bool richPayloadContainsSecret(ByteView payload, std::vector<std::string> (*reduce)(std::string_view)) {
    return std::ranges::any_of(readings(payload), [&](const std::string& markup) {
        if (containsSecret(markup)) return true;
        return std::ranges::any_of(
            reduce(markup), [&](const std::string& reduced) { return reduced != markup && containsSecret(reduced); });
    });
}

}  // namespace

bool rtfContainsSecret(ByteView rtf) {
    return richPayloadContainsSecret(rtf, [](std::string_view markup) { return std::vector{rtfPlainText(markup)}; });
}

bool htmlContainsSecret(ByteView html) {
    return richPayloadContainsSecret(html, htmlReadings);
}

bool plainTextContainsSecret(ByteView bytes) {
    return std::ranges::any_of(readings(bytes), containsSecret);
}

std::string rtfPlainText(std::string_view rtf) {
    return RtfReduction(rtf).run();
}

std::string htmlPlainText(std::string_view html) {
    return std::move(htmlReadings(html).front());
}

}  // namespace vorrel

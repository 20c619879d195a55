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
#include "base/Ranges.h"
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

/// Reduces RTF as a reader does that knows escapes and groups, and nothing of destinations. One that knows Unicode
/// escapes shows each and skips its fallback; one that doesn't shows the fallback instead.
class RtfReduction {
public:
    RtfReduction(std::string_view rtf, bool readsUnicode) : rest_(rtf), readsUnicode_(readsUnicode) {}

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
        } else if (word == "u" && readsUnicode_) {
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
    const bool readsUnicode_;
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

/// `rest` starts after an ampersand. Takes a reference as browsers read it in text, of the names only those that they
/// read without a ';' as well, else nothing.
std::optional<char32_t> takeLegacyBrowserReference(std::string_view& rest) {
    if (rest.starts_with('#')) {
        std::string_view afterHash = rest.substr(1);
        const auto scalar = takeNumericReference(afterHash);
        if (scalar) rest = afterHash;
        return scalar;
    }
    if (const auto scalar = takeTerminatedReference(rest)) return scalar;
    return takeLegacyReference(rest);
}

using ScalarReader = std::optional<char32_t> (*)(std::string_view&);

/// Reads HTML to the text it shows, a character or a reference at a time, as `takeReference` reads references.
class HtmlReading {
public:
    HtmlReading(std::string_view html, ScalarReader takeReference) : rest_(html), takeReference_(takeReference) {}

    bool isDone() const { return rest_.empty(); }
    const char* position() const { return rest_.data(); }
    std::string take() && { return std::move(text_); }

    /// Reads the next character or reference, unless `takeReference` reads that reference otherwise: to another
    /// character or another end. Then it reads nothing and returns false.
    bool stepAlike(ScalarReader takeReference) {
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
    HtmlReading readingOnWith(ScalarReader takeReference) const {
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
    ScalarReader takeReference_;
    std::string text_;
    bool isInTag_ = false;
};

/// What `html` shows to a reader that takes every '<' for a tag to the next '>' and knows only the names that browsers
/// read without a ';', and, when that differs, to one that also wants each reference's ';' and knows no names beyond
/// XML's five. The second shows as text a reference that the first reads, and that text may hold the start of a key,
/// as in "&EgraveyJ..." and "&#xeyJ...", or end a key that the first joins to what follows, as in "...Q7&#65". The
/// second reading starts as a copy of the first where they part, and the two go on side by side, each through every
/// character once.
std::vector<std::string> simpleReadings(std::string_view html) {
    HtmlReading browser(html, takeLegacyBrowserReference);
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

/// `rest` starts after an ampersand. Takes, with its ';', one of the names beyond the legacy ones that stand for ASCII
/// characters. Only these can join a key's characters or part them: any other character is a key's edge, and lies
/// inside a link's password as well as the reference's own text does.
std::optional<std::string> takeAsciiReference(std::string_view& rest) {
    static const std::unordered_map<std::string_view, std::string_view> named{
        {"Tab", "\t"},   {"NewLine", "\n"}, {"excl", "!"},     {"num", "#"},    {"dollar", "$"},
        {"percnt", "%"}, {"apos", "'"},     {"lpar", "("},     {"rpar", ")"},   {"ast", "*"},
        {"midast", "*"}, {"plus", "+"},     {"comma", ","},    {"period", "."}, {"sol", "/"},
        {"colon", ":"},  {"semi", ";"},     {"equals", "="},   {"quest", "?"},  {"commat", "@"},
        {"lsqb", "["},   {"lbrack", "["},   {"bsol", "\\"},    {"rsqb", "]"},   {"rbrack", "]"},
        {"Hat", "^"},    {"lowbar", "_"},   {"UnderBar", "_"}, {"grave", "`"},  {"DiacriticalGrave", "`"},
        {"lcub", "{"},   {"lbrace", "{"},   {"verbar", "|"},   {"vert", "|"},   {"VerticalLine", "|"},
        {"rcub", "}"},   {"rbrace", "}"},   {"fjlig", "fj"}};
    constexpr std::size_t longestName = 16;
    const std::size_t length = rest.substr(0, longestName + 1).find(';');
    if (length == rest.npos) return std::nullopt;
    const auto entity = named.find(rest.substr(0, length));
    if (entity == named.end()) return std::nullopt;
    rest.remove_prefix(length + 1);
    return std::string(entity->second);
}

std::optional<std::string> asText(std::optional<char32_t> scalar) {
    if (!scalar) return std::nullopt;
    std::string text;
    appendScalar(text, *scalar);
    return text;
}

/// `rest` starts after an ampersand. Takes a reference as browsers read it in text, else nothing.
std::optional<std::string> takeBrowserReference(std::string_view& rest) {
    if (auto text = takeAsciiReference(rest)) return text;
    return asText(takeLegacyBrowserReference(rest));
}

bool isAsciiLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isTagSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\f' || character == '\r';
}

/// Takes `rest` up to and with the first `end`, or all of it.
void skipPast(std::string_view& rest, std::string_view end) {
    const std::size_t found = rest.find(end);
    rest.remove_prefix(found == rest.npos ? rest.size() : found + end.size());
}

/// `rest` starts with a tag's name. Takes the tag to its '>', which a quoted attribute value may hold, or all of
/// `rest` where it has none, as a browser drops a tag that the text ends in.
void takeTag(std::string_view& rest) {
    enum class State { name, beforeAttribute, attribute, afterAttribute, beforeValue, unquotedValue };
    State state = State::name;
    while (!rest.empty()) {
        const char character = rest.front();
        rest.remove_prefix(1);
        if (character == '>' && state != State::beforeValue) return;
        switch (state) {
        case State::name:
        case State::unquotedValue:
            if (isTagSpace(character) || (state == State::name && character == '/')) state = State::beforeAttribute;
            break;
        case State::beforeAttribute:
            if (!isTagSpace(character) && character != '/') state = State::attribute;
            break;
        case State::attribute:
        case State::afterAttribute:
            if (character == '=') {
                state = State::beforeValue;
            } else if (character == '/') {
                state = State::beforeAttribute;
            } else if (isTagSpace(character)) {
                state = State::afterAttribute;
            } else {
                state = State::attribute;
            }
            break;
        case State::beforeValue:
            if (character == '>') return;
            if (character == '"' || character == '\'') {
                skipPast(rest, std::string_view(&character, 1));
                state = State::beforeAttribute;
            } else if (!isTagSpace(character)) {
                state = State::unquotedValue;
            }
            break;
        }
    }
}

/// `rest` starts after "<!--". Takes the comment to "-->" or "--!>", or all of `rest`.
void takeComment(std::string_view& rest) {
    for (const std::string_view abrupt : {">", "->"}) {
        if (rest.starts_with(abrupt)) return rest.remove_prefix(abrupt.size());
    }
    for (std::size_t dashes = rest.find("--"); dashes != rest.npos; dashes = rest.find("--", dashes + 1)) {
        const std::string_view after = rest.substr(dashes + 2);
        for (const std::string_view end : {">", "!>"}) {
            if (after.starts_with(end)) return rest.remove_prefix(dashes + 2 + end.size());
        }
    }
    rest = {};
}

/// `rest` starts after a '<'. Takes what a browser reads there as markup, which it doesn't show: a tag, a comment, or
/// what it reads as a comment. Nothing, where the '<' is text: before anything but a letter, '/', '!' or '?'.
bool takeMarkup(std::string_view& rest) {
    if (rest.empty()) return false;
    if (isAsciiLetter(rest.front())) {
        takeTag(rest);
    } else if (rest.starts_with("!--")) {
        rest.remove_prefix(3);
        takeComment(rest);
    } else if (rest.starts_with('!') || rest.starts_with('?')) {
        skipPast(rest, ">");
    } else if (rest.starts_with('/') && rest.size() > 1) {
        rest.remove_prefix(1);
        isAsciiLetter(rest.front()) ? takeTag(rest) : skipPast(rest, ">");
    } else {
        return false;
    }
    return true;
}

/// The text that a browser shows of `html`, comments, scripts and style sheets aside, whose text stays.
std::string browserText(std::string_view html) {
    std::string text;
    for (std::string_view rest = html; !rest.empty();) {
        const std::size_t plain = std::min(rest.find_first_of("<&"), rest.size());
        text += rest.substr(0, plain);
        rest.remove_prefix(plain);
        if (rest.empty()) break;
        const char character = rest.front();
        rest.remove_prefix(1);
        if (character == '&') {
            text += takeBrowserReference(rest).value_or("&");
        } else if (!takeMarkup(rest)) {
            text += '<';
        }
    }
    return text;
}

/// What `html` shows to a browser and, where they differ, to the simpler readers, which show what a browser reads as
/// a comment, a tag or a reference in other ways.
std::vector<std::string> htmlReadings(std::string_view html) {
    std::vector<std::string> texts{browserText(html)};
    for (std::string& text : simpleReadings(html)) {
        if (!contains(texts, text)) texts.push_back(std::move(text));
    }
    return texts;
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

/// As a reader shows it that knows Unicode escapes and, when that differs, as one shows it that doesn't.
std::vector<std::string> rtfReadings(std::string_view rtf) {
    std::string unicode = RtfReduction(rtf, true).run();
    if (rtf.find("\\u") == rtf.npos) return {std::move(unicode)};
    std::string fallback = RtfReduction(rtf, false).run();
    if (fallback == unicode) return {std::move(unicode)};
    return {std::move(unicode), std::move(fallback)};
}

}  // namespace

bool rtfContainsSecret(ByteView rtf) {
    return richPayloadContainsSecret(rtf, rtfReadings);
}

bool htmlContainsSecret(ByteView html) {
    return richPayloadContainsSecret(html, htmlReadings);
}

bool plainTextContainsSecret(ByteView bytes) {
    return std::ranges::any_of(readings(bytes), containsSecret);
}

std::string rtfPlainText(std::string_view rtf) {
    return RtfReduction(rtf, true).run();
}

std::string htmlPlainText(std::string_view html) {
    return std::move(htmlReadings(html).front());
}

}  // namespace vorrel

#include "VerazAda/admission/RichTextScan.h"

#include <algorithm>
#include <array>
#include <map>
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

/// `rest` starts after an ampersand. Takes nothing unless a reference follows.
std::optional<char32_t> takeEntity(std::string_view& rest) {
    if (rest.starts_with('#')) {
        std::string_view afterHash = rest.substr(1);
        const auto scalar = takeNumericReference(afterHash);
        if (scalar) rest = afterHash;
        return scalar;
    }
    const std::size_t length = rest.substr(0, maximumEntityLength).find(';');
    if (length == rest.npos) return std::nullopt;
    const auto scalar = namedEntity(rest.substr(0, length));
    if (scalar) rest.remove_prefix(length + 1);
    return scalar;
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

bool richPayloadContainsSecret(ByteView payload, std::string (*reduce)(std::string_view)) {
    return std::ranges::any_of(readings(payload), [&](const std::string& markup) {
        if (containsSecret(markup)) return true;
        const std::string reduced = reduce(markup);
        return reduced != markup && containsSecret(reduced);
    });
}

}  // namespace

bool rtfContainsSecret(ByteView rtf) {
    return richPayloadContainsSecret(rtf, rtfPlainText);
}

bool htmlContainsSecret(ByteView html) {
    return richPayloadContainsSecret(html, htmlPlainText);
}

bool plainTextContainsSecret(ByteView bytes) {
    return std::ranges::any_of(readings(bytes), containsSecret);
}

std::string rtfPlainText(std::string_view rtf) {
    return RtfReduction(rtf).run();
}

std::string htmlPlainText(std::string_view html) {
    std::string output;
    bool isInTag = false;
    while (!html.empty()) {
        const std::string_view character = takeCharacter(html);
        if (isInTag || character == "<") {
            isInTag = character != ">";
        } else if (character == "&") {
            appendScalar(output, takeEntity(html).value_or('&'));
        } else {
            output += character;
        }
    }
    return output;
}

}  // namespace vorrel

#include "VerazAda/admission/RichTextScan.h"

#include <algorithm>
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

void reduceHexEscape(std::string_view& rest, std::string& output) {
    const std::string_view digits = text::prefix(rest, 2);
    const auto byte = parseInteger<std::uint8_t>(digits, 16);
    if (digits.size() != 2 || !byte) return;
    appendScalar(output, *byte);
    rest.remove_prefix(2);
}

void reduceControlWord(std::string_view& rest, std::string& output) {
    const std::string_view word = takeWhile(rest, text::isLetter);
    const bool isNegative = take(rest, "-");
    const auto parameter = parseInteger<std::int64_t>(takeWhile(rest, text::isNumber));
    take(rest, " ");
    if (word != "u" || !parameter) return;

    const auto unit = static_cast<char16_t>(isNegative ? -*parameter : *parameter);
    if (isScalar(unit)) appendScalar(output, unit);
    takeCharacter(rest);  // The fallback for readers without Unicode.
}

/// `rest` starts after a backslash.
void reduceEscape(std::string_view& rest, std::string& output) {
    const std::string_view next = text::firstCharacter(rest);
    if (next == "\\" || next == "{" || next == "}") {
        output += takeCharacter(rest);
    } else if (take(rest, "'")) {
        reduceHexEscape(rest, output);
    } else {
        reduceControlWord(rest, output);
    }
}

/// `rest` starts after an ampersand. Takes nothing unless an entity follows.
std::optional<char32_t> takeEntity(std::string_view& rest) {
    const std::size_t length = rest.substr(0, maximumEntityLength).find(';');
    if (length == rest.npos) return std::nullopt;
    const auto scalar = decodeHTMLEntity(rest.substr(0, length));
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
    std::string output;
    while (!rtf.empty()) {
        const std::string_view character = takeCharacter(rtf);
        if (character == "\\") {
            reduceEscape(rtf, output);
        } else if (character != "{" && character != "}") {
            output += character;
        }
    }
    return output;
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

std::optional<char32_t> decodeHTMLEntity(std::string_view name) {
    if (name.starts_with('#')) {
        const bool isHex = name.starts_with("#x") || name.starts_with("#X");
        const auto value = parseInteger<std::uint32_t>(name.substr(isHex ? 2 : 1), isHex ? 16 : 10);
        if (!value || !isScalar(*value)) return std::nullopt;
        return *value;
    }
    static const std::map<std::string, char32_t> named{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const auto entity = named.find(asciiLowercased(name));
    if (entity == named.end()) return std::nullopt;
    return entity->second;
}

}  // namespace vorrel

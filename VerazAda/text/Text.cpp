#include "VerazAda/text/Text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "VerazAda/text/IcuStatus.h"
#include "base/Encoding.h"
#include "base/Handle.h"
#include "base/Strings.h"

namespace vorrel::text {
namespace {

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return U8_IS_SINGLE(byte); });
}

UChar32 firstScalar(std::string_view text) {
    std::size_t position = 0;
    return text.empty() ? 0 : static_cast<UChar32>(nextScalar(text, position));
}

/// Two such scalars never join into one character, which spares nearly all text the break iterator.
bool standsAlone(UChar32 scalar) {
    if (scalar < 0x80) return scalar != '\r';
    const int kind = u_getIntPropertyValue(scalar, UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_OTHER || kind == U_GCB_CONTROL || kind == U_GCB_LV || kind == U_GCB_LVT;
}

std::size_t firstBoundary(std::string_view text) {
    IcuStatus status;
    thread_local const Handle<UBreakIterator, ubrk_close> iterator(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, status));
    UText source = UTEXT_INITIALIZER;
    utext_openUTF8(&source, text.data(), std::ssize(text), status);
    ubrk_setUText(iterator.get(), &source, status);
    utext_close(&source);
    status.check();
    return ubrk_next(iterator.get());
}

/// Runs one of ICU's UTF-8 mappings.
std::string mapped(std::string_view text, auto mapping) {
    std::string result;
    icu::StringByteSink sink(&result, static_cast<int32_t>(text.size()));
    IcuStatus status;
    mapping(icu::StringPiece(text), sink, status);
    status.check();
    return result;
}

}  // namespace

std::string_view firstCharacter(std::string_view text) {
    if (text.empty()) return text;
    std::size_t length = 0;
    const auto first = static_cast<UChar32>(nextScalar(text, length));
    if (first == '\r') return text.substr(0, text.starts_with("\r\n") ? 2 : 1);

    const UChar32 second = firstScalar(text.substr(length));
    if (standsAlone(first) && (second == '\r' || standsAlone(second))) return text.substr(0, length);
    return text.substr(0, firstBoundary(text));
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) text.remove_prefix(firstCharacter(text).size());
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    if (text.size() <= count) return text;
    std::size_t length = 0;
    for (; count > 0 && length < text.size(); --count) length += firstCharacter(text.substr(length)).size();
    return text.substr(0, length);
}

bool isWhitespace(std::string_view character) {
    return u_isUWhiteSpace(firstScalar(character));
}

bool isNewline(std::string_view character) {
    const UChar32 scalar = firstScalar(character);
    return (scalar >= '\n' && scalar <= '\r') || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

bool isLetter(std::string_view character) {
    return u_isUAlphabetic(firstScalar(character));
}

bool isNumber(std::string_view character) {
    return u_getIntPropertyValue(firstScalar(character), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhitespace(text)) text.remove_prefix(U8_LENGTH(firstScalar(text)));
    while (!text.empty()) {
        std::size_t last = text.size() - 1;
        while (last > 0 && U8_IS_TRAIL(text[last])) --last;
        if (!isWhitespace(text.substr(last))) break;
        text = text.substr(0, last);
    }
    return text;
}

std::string lowercased(std::string_view text) {
    if (isAscii(text)) return asciiLowercased(text);
    return mapped(text, [](auto source, auto& sink, auto& status) {
        icu::CaseMap::utf8ToLower("", 0, source, sink, nullptr, status);
    });
}

std::string uppercased(std::string_view text) {
    return mapped(text, [](auto source, auto& sink, auto& status) {
        icu::CaseMap::utf8ToUpper("", 0, source, sink, nullptr, status);
    });
}

std::string capitalized(std::string_view text) {
    return mapped(text, [](auto source, auto& sink, auto& status) {
        icu::CaseMap::utf8ToTitle("", 0, nullptr, source, sink, nullptr, status);
    });
}

std::string normalized(std::string_view text) {
    return mapped(text, [](auto source, auto& sink, auto& status) {
        if (const auto* nfc = icu::Normalizer2::getNFCInstance(status))
            nfc->normalizeUTF8(0, source, sink, nullptr, status);
    });
}

bool equivalent(std::string_view a, std::string_view b) {
    return a == b || normalized(a) == normalized(b);
}

std::string folded(std::string_view text) {
    if (isAscii(text)) return asciiLowercased(text);
    return normalized(mapped(
        text, [](auto source, auto& sink, auto& status) { icu::CaseMap::utf8Fold(0, source, sink, nullptr, status); }));
}

}  // namespace vorrel::text

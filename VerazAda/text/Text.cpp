#include "VerazAda/text/Text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>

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

int clusterBreak(UChar32 scalar) {
    return u_getIntPropertyValue(scalar, UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool isPictographic(UChar32 scalar) {
    return u_hasBinaryProperty(scalar, UCHAR_EXTENDED_PICTOGRAPHIC);
}

/// The length of the first character by the rules for extended grapheme clusters, or nothing where only the break
/// iterator can tell: it also joins the consonants of some Indic scripts around a virama. Asking the iterator about
/// each character would cost far more than these rules.
std::optional<std::size_t> firstCharacterLength(std::string_view text) {
    enum class Syllable { none, leading, vowel, trailing };
    const auto syllableOf = [](int kind) {
        if (kind == U_GCB_L) return Syllable::leading;
        if (kind == U_GCB_V || kind == U_GCB_LV) return Syllable::vowel;
        if (kind == U_GCB_T || kind == U_GCB_LVT) return Syllable::trailing;
        return Syllable::none;
    };
    const auto isControl = [](int kind) { return kind == U_GCB_CONTROL || kind == U_GCB_CR || kind == U_GCB_LF; };
    const auto isVirama = [](UChar32 scalar) {
        const int category = u_getIntPropertyValue(scalar, UCHAR_INDIC_SYLLABIC_CATEGORY);
        return category == U_INSC_VIRAMA || category == U_INSC_INVISIBLE_STACKER;
    };

    // Nothing joins an ASCII character but a line feed after a carriage return.
    if (U8_IS_SINGLE(text[0]) && text[0] != '\r' && (text.size() == 1 || U8_IS_SINGLE(text[1]))) return 1;

    std::size_t length = 0;
    auto first = static_cast<UChar32>(nextScalar(text, length));
    int kind = clusterBreak(first);
    if (kind == U_GCB_CR) return text.substr(length).starts_with('\n') ? 2 : 1;
    if (isControl(kind)) return length;
    // A prepended mark joins what follows it, unless that is a control.
    while (kind == U_GCB_PREPEND && length < text.size()) {
        std::size_t end = length;
        const auto scalar = static_cast<UChar32>(nextScalar(text, end));
        if (isControl(clusterBreak(scalar))) return length;
        first = scalar;
        kind = clusterBreak(scalar);
        length = end;
    }

    Syllable syllable = syllableOf(kind);
    bool isRegionalPair = kind == U_GCB_REGIONAL_INDICATOR;
    bool isPictographicRun = isPictographic(first);  // a pictograph and marks, where a joiner may follow
    bool followsJoiner = false;                      // right after such a run and a joiner
    while (length < text.size()) {
        std::size_t end = length;
        const auto scalar = static_cast<UChar32>(nextScalar(text, end));
        const int next = clusterBreak(scalar);
        const bool isMark = next == U_GCB_EXTEND || next == U_GCB_SPACING_MARK || next == U_GCB_ZWJ;
        const Syllable nextSyllable = syllableOf(next);
        const bool continuesSyllable =
            (syllable == Syllable::leading && nextSyllable != Syllable::none && next != U_GCB_T) ||
            (syllable == Syllable::vowel && (next == U_GCB_V || next == U_GCB_T)) ||
            (syllable == Syllable::trailing && next == U_GCB_T);
        const bool pairsRegion = isRegionalPair && next == U_GCB_REGIONAL_INDICATOR;
        const bool joinsPictograph = followsJoiner && isPictographic(scalar);
        if (!isMark && !continuesSyllable && !pairsRegion && !joinsPictograph) break;
        if (isVirama(scalar)) return std::nullopt;

        followsJoiner = next == U_GCB_ZWJ && isPictographicRun;
        isPictographicRun = (next == U_GCB_EXTEND && isPictographicRun) || isPictographic(scalar);
        syllable = isMark ? Syllable::none : nextSyllable;
        isRegionalPair = false;
        length = end;
    }
    return length;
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
    if (const auto length = firstCharacterLength(text)) return text.substr(0, *length);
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

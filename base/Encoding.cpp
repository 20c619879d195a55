#include "base/Encoding.h"

// Only macros: nothing of ICU is linked here.
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace vorrel {
namespace {

/// Negative for an ill-formed sequence.
UChar32 nextCodePoint(std::string_view text, std::size_t& position) {
    UChar32 value = 0;
    U8_NEXT(text.data(), position, text.size(), value);
    return value;
}

/// Calls `visit` for each code point, unpaired surrogates included.
void forEachCodePoint(std::u16string_view text, auto visit) {
    for (std::size_t position = 0; position < text.size();) {
        UChar32 value = 0;
        U16_NEXT(text.data(), position, text.size(), value);
        visit(value);
    }
}

}  // namespace

bool isValidUtf8(ByteView bytes) {
    for (std::size_t position = 0; position < bytes.size();) {
        // Most text is ASCII, which needs no decoding.
        if (static_cast<unsigned char>(bytes[position]) < 0x80) {
            ++position;
        } else if (nextCodePoint(bytes, position) < 0) {
            return false;
        }
    }
    return true;
}

char32_t nextScalar(std::string_view text, std::size_t& position) {
    const UChar32 value = nextCodePoint(text, position);
    return value < 0 ? U'\uFFFD' : value;
}

void appendScalar(std::string& text, char32_t scalar) {
    if (scalar > 0x10FFFF || U_IS_SURROGATE(scalar)) scalar = U'\uFFFD';
    char buffer[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, scalar);
    text.append(buffer, length);
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units(text.size(), u'\0');
    std::size_t length = 0;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t scalar = nextScalar(text, position);
        U16_APPEND_UNSAFE(units.data(), length, scalar);
    }
    units.resize(length);
    return units;
}

std::string toUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    forEachCodePoint(text, [&](UChar32 value) { appendScalar(bytes, value); });
    return bytes;
}

std::string decodeLatin1(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char byte : bytes) appendScalar(text, byte);
    return text;
}

bool hasUtf16ByteOrderMark(ByteView bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::u16string utf16Units(ByteView bytes, std::endian order) {
    const std::size_t high = order == std::endian::little ? 1 : 0;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (; bytes.size() >= 2; bytes.remove_prefix(2)) {
        units += static_cast<char16_t>(std::uint8_t(bytes[high]) << 8 | std::uint8_t(bytes[1 - high]));
    }
    return units;
}

std::optional<std::string> decodeUtf16(ByteView bytes, std::endian order) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    if (hasUtf16ByteOrderMark(bytes)) {
        order = bytes.front() == '\xFF' ? std::endian::little : std::endian::big;
        bytes.remove_prefix(2);
    }

    const std::u16string units = utf16Units(bytes, order);
    bool wellFormed = true;
    forEachCodePoint(units, [&](UChar32 value) { wellFormed &= !U_IS_SURROGATE(value); });
    if (!wellFormed) return std::nullopt;
    return toUtf8(units);
}

}  // namespace vorrel

#pragma once

#include <bit>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

// Conversions between encodings. They live below the text module because the capture helper needs them and can't
// afford to map ICU's data. U+0000 and U+FEFF are ordinary content unless a function says otherwise.
namespace vorrel {

/// Strict: overlong forms, surrogates and values above U+10FFFF are invalid.
bool isValidUtf8(ByteView bytes);

/// Decodes the scalar at `position` and steps over it. An ill-formed sequence reads as U+FFFD.
char32_t nextScalar(std::string_view text, std::size_t& position);

/// Appends a scalar; a value that is none is appended as U+FFFD.
void appendScalar(std::string& text, char32_t scalar);

/// Both replace what is ill-formed by U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

std::string decodeLatin1(ByteView bytes);

bool hasUtf16ByteOrderMark(ByteView bytes);

/// The code units as they stand, sound or not. An odd last byte is left out.
std::u16string utf16Units(ByteView bytes, std::endian order);

/// Decodes UTF-16 bytes. A leading byte-order mark overrides `order` and is dropped. Gives nothing for an odd length or
/// an unpaired surrogate.
std::optional<std::string> decodeUtf16(ByteView bytes, std::endian order = std::endian::little);

}  // namespace vorrel

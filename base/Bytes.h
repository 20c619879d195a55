#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorrel {

/// Binary data. It shares its type with text so that neither is copied to be hashed, stored or sent; the name tells
/// the reader that no encoding is promised.
using Bytes = std::string;
using ByteView = std::string_view;

inline constexpr std::int64_t KiB = 1024;
inline constexpr std::int64_t MiB = 1024 * KiB;

/// Two lower-case hexadecimal digits for each byte.
std::string hexString(ByteView bytes);

/// A size for people, in decimal units and the same in every locale: "1 byte", "12 KB", "2.4 MB", "1.25 GB".
std::string formatByteCount(std::int64_t count);

}  // namespace vorrel

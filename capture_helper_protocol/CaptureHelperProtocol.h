#pragma once

#include <array>
#include <string_view>

#include "base/Bytes.h"

/// What the application and the capture helper agree on.
namespace vorrel::CaptureHelperProtocol {

inline constexpr std::int64_t version = 1;
inline constexpr std::int64_t maximumThumbnailBytes = 4 * MiB;
inline constexpr std::array<std::string_view, 4> supportedImageExtensions{"png", "jpg", "tiff", "heic"};

/// Whether `text` is exactly 64 lower-case hexadecimal digits.
constexpr bool isValidContentHash(std::string_view text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace vorrel::CaptureHelperProtocol

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Error.h"

namespace vorrel {

/// Why a value of the protocol was refused. The version, extension or key at fault is the error's detail.
enum class CaptureHelperProtocolError {
    unsupportedVersion,
    unsupportedImageExtension,
    unexpectedField,
    invalidRelativePath,
    invalidByteCount,
    invalidRequestCap,
    invalidImageDimensions,
    invalidContentHash,
    emptyAdmittedPayload,
    inconsistentManifest,
    invalidGraphicRepresentation,
    emptyGraphic,
    /// Not JSON, or a field is missing, of the wrong type or not one of its enumeration's names.
    malformedDocument,
};

/// What the application and the capture helper agree on.
namespace CaptureHelperProtocol {

inline constexpr std::int64_t version = 1;

inline constexpr char requestFileName[] = "request.json";
inline constexpr char resultFileName[] = "result.json";

/// The most that either of those two files may hold.
inline constexpr std::int64_t maximumDocumentBytes = 64 * KiB;
inline constexpr std::int64_t maximumThumbnailBytes = 4 * MiB;
inline constexpr std::array<std::string_view, 4> supportedImageExtensions{"png", "jpg", "tiff", "heic"};

// The most that a request may ask for. The helper answers more with `invalidPayload`.
inline constexpr std::int64_t maximumTextBytes = 256 * KiB;
inline constexpr std::int64_t maximumRichTextBytes = 256 * KiB;
inline constexpr std::int64_t maximumImageBytes = 50 * MiB;
inline constexpr std::int64_t maximumGraphicBytes = 64 * MiB;
inline constexpr std::size_t maximumOfferedTypes = 128;
inline constexpr std::size_t maximumTypeIdentifierBytes = 256;

/// The helper sets this limit on itself.
inline constexpr std::int64_t addressSpaceBytes = 256 * MiB;
/// The application stops a helper whose footprint reaches this.
inline constexpr std::int64_t watchdogBytes = 224 * MiB;

/// Whether `text` is exactly 64 lower-case hexadecimal digits.
constexpr bool isValidContentHash(std::string_view text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// Whether `name` can only ever name an entry directly inside a directory.
constexpr bool isValidFileName(std::string_view name) {
    using namespace std::string_view_literals;
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

inline void requireSupportedVersion(std::int64_t found) {
    if (found != version) throw Error(CaptureHelperProtocolError::unsupportedVersion, std::to_string(found));
}

}  // namespace CaptureHelperProtocol
}  // namespace vorrel

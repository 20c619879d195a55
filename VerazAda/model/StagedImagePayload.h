#pragma once

#include <string>

#include "base/Error.h"
#include "base/Files.h"
#include "capture_helper_protocol/CaptureHelperProtocol.h"

namespace vorrel {

enum class StagedImagePayloadError {
    invalidSourceFileURL,
    unsupportedFileExtension,
    invalidThumbnail,
    invalidDimensions,
    invalidByteCount,
    invalidContentHash,
};

/// An image that the capture helper left in a file. The description is well formed, but nothing here opens the file:
/// the store compares the two when it adopts it.
class StagedImagePayload {
public:
    static constexpr std::int64_t maximumThumbnailBytes = CaptureHelperProtocol::maximumThumbnailBytes;
    static constexpr auto allowedFileExtensions = CaptureHelperProtocol::supportedImageExtensions;

    /// Judges by size alone; the bytes are not decoded.
    static bool isValidThumbnail(ByteView png) { return !png.empty() && std::ssize(png) <= maximumThumbnailBytes; }

    /// Throws `Error<StagedImagePayloadError>`.
    StagedImagePayload(Path sourceFileURL, std::string fileExtension, Bytes thumbnailPNG, std::int64_t pixelWidth,
                       std::int64_t pixelHeight, std::int64_t byteCount, std::string contentHash);

    /// Absolute, and ends in `fileExtension`.
    const Path& sourceFileURL() const { return sourceFileURL_; }
    const std::string& fileExtension() const { return fileExtension_; }
    const Bytes& thumbnailPNG() const { return thumbnailPNG_; }
    std::int64_t pixelWidth() const { return pixelWidth_; }
    std::int64_t pixelHeight() const { return pixelHeight_; }
    std::int64_t byteCount() const { return byteCount_; }
    const std::string& contentHash() const { return contentHash_; }

    bool operator==(const StagedImagePayload&) const = default;

private:
    Path sourceFileURL_;
    std::string fileExtension_;
    Bytes thumbnailPNG_;
    std::int64_t pixelWidth_;
    std::int64_t pixelHeight_;
    std::int64_t byteCount_;
    std::string contentHash_;
};

}  // namespace vorrel

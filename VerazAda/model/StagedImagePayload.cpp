#include "VerazAda/model/StagedImagePayload.h"

#include "base/Ranges.h"

namespace vorrel {

StagedImagePayload::StagedImagePayload(Path sourceFileURL, std::string fileExtension, Bytes thumbnailPNG,
                                       std::int64_t pixelWidth, std::int64_t pixelHeight, std::int64_t byteCount,
                                       std::string contentHash)
    : sourceFileURL_(std::move(sourceFileURL)),
      fileExtension_(std::move(fileExtension)),
      thumbnailPNG_(std::move(thumbnailPNG)),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      byteCount_(byteCount),
      contentHash_(std::move(contentHash)) {
    using enum StagedImagePayloadError;
    if (!sourceFileURL_.is_absolute() || contains(sourceFileURL_.native(), '\0')) throw Error(invalidSourceFileURL);
    if (!contains(allowedFileExtensions, fileExtension_)) throw Error(unsupportedFileExtension);
    if (sourceFileURL_.extension() != "." + fileExtension_) throw Error(invalidSourceFileURL);
    if (!isValidThumbnail(thumbnailPNG_)) throw Error(invalidThumbnail);
    if (pixelWidth_ < 1 || pixelHeight_ < 1) throw Error(invalidDimensions);
    if (byteCount_ < 1) throw Error(invalidByteCount);
    if (!CaptureHelperProtocol::isValidContentHash(contentHash_)) throw Error(invalidContentHash);
}

}  // namespace vorrel

#include "VerazAda/model/StagedRichObjectPayload.h"

#include "VerazAda/model/StagedImagePayload.h"
#include "base/Ranges.h"
#include "capture_helper_protocol/RichObjectUTI.h"

namespace vorrel {

StagedRichObjectPayload::StagedRichObjectPayload(std::vector<Representation> representations, std::string primaryUTI,
                                                 Bytes thumbnailPNG, std::int64_t pixelWidth, std::int64_t pixelHeight,
                                                 std::string contentHash)
    : representations_(std::move(representations)),
      primaryUTI_(std::move(primaryUTI)),
      thumbnailPNG_(std::move(thumbnailPNG)),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      contentHash_(std::move(contentHash)) {
    using enum StagedRichObjectPayloadError;
    if (representations_.empty()) throw Error(noRepresentations);
    if (contains(representations_, "", &Representation::data)) throw Error(emptyRepresentation);
    if (!contains(representations_, primaryUTI_, &Representation::uti)) throw Error(primaryUTINotPresent);
    if (!StagedImagePayload::isValidThumbnail(thumbnailPNG_)) throw Error(invalidThumbnail);
    if (pixelWidth_ < 1 || pixelHeight_ < 1) throw Error(invalidDimensions);
    if (!CaptureHelperProtocol::isValidContentHash(contentHash_)) throw Error(invalidContentHash);
}

std::int64_t StagedRichObjectPayload::totalByteCount() const {
    std::int64_t total = 0;
    for (const auto& representation : representations_) total += std::ssize(representation.data);
    return total;
}

ClipboardRichObjectDetails StagedRichObjectPayload::richObjectDetails() const {
    ClipboardRichObjectDetails details{thumbnailPNG_, {}, primaryUTI_, pixelWidth_, pixelHeight_};
    for (std::size_t index = 0; const auto& [uti, data] : representations_)
        details.representations.push_back({uti, managedFileName(index++), std::ssize(data)});
    return details;
}

ManagedFileContents StagedRichObjectPayload::managedFileContents() const {
    ManagedFileContents files;
    for (std::size_t index = 0; const auto& representation : representations_)
        files.emplace(managedFileName(index++), representation.data);
    return files;
}

std::string StagedRichObjectPayload::managedFileName(std::size_t index) const {
    const std::string_view extension = RichObjectUTI::fileExtension(representations_[index].uti);
    return contentHash_ + "-" + std::to_string(index) + "." + std::string(extension);
}

}  // namespace vorrel

#include "capture_helper_protocol/StagedDescriptors.h"

#include <set>

#include "base/Ranges.h"
#include "base/Require.h"

namespace vorrel {
namespace {

using enum CaptureHelperProtocolError;

}  // namespace

StagedFileDescriptor::StagedFileDescriptor(std::string relativePath, std::int64_t byteCount)
    : relativePath(std::move(relativePath)), byteCount(byteCount) {
    require(CaptureHelperProtocol::isValidFileName(this->relativePath), invalidRelativePath);
    require(byteCount >= 0, invalidByteCount);
}

StagedImageDescriptor::StagedImageDescriptor(StagedFileDescriptor original, StagedFileDescriptor thumbnail,
                                             std::string fileExtension, std::int64_t pixelWidth,
                                             std::int64_t pixelHeight, std::string contentHash)
    : original(std::move(original)),
      thumbnail(std::move(thumbnail)),
      fileExtension(std::move(fileExtension)),
      pixelWidth(pixelWidth),
      pixelHeight(pixelHeight),
      contentHash(std::move(contentHash)) {
    require(this->original.byteCount > 0 && this->thumbnail.byteCount > 0, emptyAdmittedPayload);
    require(pixelWidth > 0 && pixelHeight > 0, invalidImageDimensions);
    require(contains(CaptureHelperProtocol::supportedImageExtensions, this->fileExtension), unsupportedImageExtension,
            this->fileExtension);
    require(CaptureHelperProtocol::isValidContentHash(this->contentHash), invalidContentHash);
}

CaptureHelperGraphicRepresentation::CaptureHelperGraphicRepresentation(std::string uti, StagedFileDescriptor file)
    : uti(std::move(uti)), file(std::move(file)) {
    require(!this->uti.empty() && this->uti.size() <= CaptureHelperProtocol::maximumTypeIdentifierBytes,
            invalidGraphicRepresentation);
    require(this->file.byteCount > 0, emptyAdmittedPayload);
}

StagedGraphicDescriptor::StagedGraphicDescriptor(std::vector<CaptureHelperGraphicRepresentation> representations,
                                                 StagedFileDescriptor thumbnail, std::string primaryUTI,
                                                 std::int64_t pixelWidth, std::int64_t pixelHeight,
                                                 std::string contentHash)
    : representations(std::move(representations)),
      thumbnail(std::move(thumbnail)),
      primaryUTI(std::move(primaryUTI)),
      pixelWidth(pixelWidth),
      pixelHeight(pixelHeight),
      contentHash(std::move(contentHash)) {
    require(!this->representations.empty(), emptyGraphic);
    std::set<std::string_view> types;
    std::set<std::string_view> names{this->thumbnail.relativePath};
    for (const auto& [uti, file] : this->representations) {
        require(types.insert(uti).second && names.insert(file.relativePath).second, invalidGraphicRepresentation);
    }
    require(types.contains(this->primaryUTI), invalidGraphicRepresentation);
    require(this->thumbnail.byteCount > 0, emptyAdmittedPayload);
    require(pixelWidth > 0 && pixelHeight > 0, invalidImageDimensions);
    require(CaptureHelperProtocol::isValidContentHash(this->contentHash), invalidContentHash);
}

}  // namespace vorrel

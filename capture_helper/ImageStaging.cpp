#include "capture_helper/ImageStaging.h"

#include "base/Ranges.h"
#include "base/Require.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "platform/imaging/Imaging.h"

namespace vorrel {
namespace {

constexpr char thumbnailName[] = "thumbnail.png";

/// The type identifier that each ImageFormat is detected as.
constexpr std::array detectedTypes{RichObjectUTI::png, RichObjectUTI::jpeg, RichObjectUTI::tiff, RichObjectUTI::heic};

/// Reports the two ways in which a file is refused in the caller's terms.
template <typename Code>
Thumbnail render(Thumbnail (*make)(ByteView), ByteView file, Code malformed, Code oversized) try {
    Thumbnail thumbnail = make(file);
    if (std::ssize(thumbnail.png) > CaptureHelperProtocol::maximumThumbnailBytes) throw Error(oversized);
    return thumbnail;
} catch (const Error<ImagingError>& error) {
    if (error.code() == ImagingError::tooLarge || error.code() == ImagingError::decoderUnavailable) throw;
    throw Error(malformed, error.what());
}

}  // namespace

StagedImageDescriptor stageImageFile(ByteView bytes, std::string_view declaredType,
                                     CaptureHelperStagingTransaction& transaction) {
    using enum CaptureHelperStagingError;
    const auto format = detectImageFormat(bytes);
    require(format.has_value(), invalidImage);
    // The extension is the same for every spelling of a type.
    const std::string detectedType = transaction.imageType(detectedTypes.at(static_cast<std::size_t>(*format)));
    const std::string extension(RichObjectUTI::imageFileExtension(detectedType));
    require(contains(CaptureHelperProtocol::supportedImageExtensions, extension) &&
                extension == RichObjectUTI::imageFileExtension(declaredType),
            imageTypeMismatch);

    const Thumbnail thumbnail = render(makeThumbnail, bytes, invalidImage, oversizedThumbnail);
    return {transaction.stage(bytes, "original." + extension),
            transaction.stage(thumbnail.png, thumbnailName),
            extension,
            thumbnail.imageSize.width,
            thumbnail.imageSize.height,
            CaptureHelperContentHasher::contentHash(bytes)};
}

StagedGraphicDescriptor GraphicStagingWriter::stage(const std::vector<Representation>& representations,
                                                    std::string_view primaryType,
                                                    CaptureHelperStagingTransaction& transaction) {
    using enum StagingError;
    if (representations.empty()) throw Error(noRepresentations);
    const Representation* primary = findIn(representations, primaryType, &Representation::uti);
    if (!primary) throw Error(primaryUTINotPresent);

    const Thumbnail thumbnail = render(makePdfThumbnail, primary->data, unrenderablePDF, oversizedThumbnail);
    std::vector<CaptureHelperGraphicRepresentation> staged;
    for (const auto& [uti, data] : representations) {
        const std::string name = "rep-" + std::to_string(staged.size()) + "." + std::string(fileExtension(uti));
        staged.emplace_back(uti, transaction.stage(data, name));
    }
    return {std::move(staged),
            transaction.stage(thumbnail.png, thumbnailName),
            primary->uti,
            thumbnail.imageSize.width,
            thumbnail.imageSize.height,
            CaptureHelperContentHasher::contentHash(primary->data)};
}

std::string_view GraphicStagingWriter::fileExtension(std::string_view type) {
    if (type == RichObjectUTI::svg) return "svg";
    if (type.find("plain-text") != std::string_view::npos) return "txt";
    return RichObjectUTI::fileExtension(type);
}

}  // namespace vorrel

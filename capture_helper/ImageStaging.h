#pragma once

#include "capture_helper/CaptureHelperStagingTransaction.h"

namespace vorrel {

/// Proves by decoding them that the bytes are an image of the declared type, then stages them unchanged beside a
/// thumbnail. Throws Error<CaptureHelperStagingError>, or Error<ImagingError> if the image is too large to decode or
/// its decoder is missing.
StagedImageDescriptor stageImageFile(ByteView bytes, std::string_view declaredType,
                                     CaptureHelperStagingTransaction& transaction);

/// Stages a graphic in all its forms.
namespace GraphicStagingWriter {

enum class StagingError { noRepresentations, primaryUTINotPresent, unrenderablePDF, oversizedThumbnail };

struct Representation {
    std::string uti;
    Bytes data;
};

/// The primary representation, a PDF, gives the thumbnail and the hash. Throws Error<StagingError>, or as above.
StagedGraphicDescriptor stage(const std::vector<Representation>& representations, std::string_view primaryType,
                              CaptureHelperStagingTransaction& transaction);

std::string_view fileExtension(std::string_view type);

}  // namespace GraphicStagingWriter
}  // namespace vorrel

#pragma once

#include "VerazAda/admission/CaptureAdmission.h"

namespace vorrel {

/// An image file that is decoded in this process rather than in the helper.
struct PasteboardRawImage {
    Bytes data;
    std::string fileExtension;

    /// Adds the thumbnail and the upright size; nothing if the bytes are no usable image. Too slow for the main thread.
    std::optional<AdmittedImagePayload> makeImagePayload() &&;
};

}  // namespace vorrel

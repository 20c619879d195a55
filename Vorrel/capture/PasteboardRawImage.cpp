#include "Vorrel/capture/PasteboardRawImage.h"

#include "platform/imaging/Imaging.h"

namespace vorrel {

std::optional<AdmittedImagePayload> PasteboardRawImage::makeImagePayload() && try {
    Thumbnail thumbnail = makeThumbnail(data);
    return AdmittedImagePayload{std::move(data), std::move(fileExtension), std::move(thumbnail.png),
                                thumbnail.imageSize.width, thumbnail.imageSize.height};
} catch (const std::exception&) {
    return std::nullopt;
}

}  // namespace vorrel

#pragma once

#include <optional>
#include <vector>

#include "capture_helper_protocol/StagedDescriptors.h"

namespace vorrel {

enum class CaptureHelperStatus {
    admittedText,
    admittedImage,
    admittedGraphic,
    oversized,
    unavailable,
    staleGeneration,
    invalidPayload,
};

enum class CaptureHelperIgnoreReason { oversized, unavailable, staleGeneration, invalidPayload, resourceLimit };

/// The part of a manifest that depends on its status.
struct CaptureHelperManifestContents {
    std::optional<StagedFileDescriptor> plainText;
    std::optional<StagedFileDescriptor> rtf;
    std::optional<StagedFileDescriptor> html;
    std::optional<StagedImageDescriptor> image;
    std::optional<StagedGraphicDescriptor> graphic;
    std::optional<CaptureHelperIgnoreReason> ignoreReason;

    bool operator==(const CaptureHelperManifestContents&) const = default;
};

/// The helper's answer, "result.json": staged content of one kind, or the reason why there is none.
struct CaptureHelperManifest {
    /// Throws `unsupportedVersion`, `emptyAdmittedPayload` for an empty text file, or `inconsistentManifest` unless
    /// the contents are just those that the status calls for.
    CaptureHelperManifest(std::int64_t version, std::int64_t generation, CaptureHelperStatus status,
                          CaptureHelperManifestContents contents);

    /// A manifest that admits nothing, with the status that goes with the reason.
    static CaptureHelperManifest ignoring(std::int64_t generation, CaptureHelperIgnoreReason reason);

    /// Accepts exactly what the constructors do, and no unknown key. Throws CaptureHelperProtocolError.
    static CaptureHelperManifest decode(ByteView json);
    Bytes encode() const;

    /// Every file that the manifest names.
    std::vector<StagedFileDescriptor> stagedFiles() const;

    bool operator==(const CaptureHelperManifest&) const = default;

    const std::int64_t version;
    /// That of the request.
    const std::int64_t generation;
    const CaptureHelperStatus status;
    const CaptureHelperManifestContents contents;
};

}  // namespace vorrel

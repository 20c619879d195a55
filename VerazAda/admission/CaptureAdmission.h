#pragma once

#include <variant>

#include "VerazAda/admission/CaptureMetadata.h"
#include "VerazAda/model/ClipboardItem.h"

// What goes into the two phases of admission, and what comes out.
namespace vorrel {

/// Why a copy was not kept. Only the capture pipeline gives `unverifiedProvenance` and `captureFailed`.
enum class CaptureIgnoreReason {
    concealedType,
    excludedApplication,
    unverifiedProvenance,
    oversized,
    sensitiveContent,
    empty,
    invalidMetadataApproval,
    captureFailed,
};

/// Leave to read a copy's content. It holds only for the policy that gave it and the metadata it was given for.
struct ApprovedCaptureMetadata {
    Uuid policyIdentifier;
    Sha256Digest metadataFingerprint{};

    bool operator==(const ApprovedCaptureMetadata&) const = default;
};

using CaptureMetadataApproval = std::variant<ApprovedCaptureMetadata, CaptureIgnoreReason>;

/// Everything about an approved copy but its content.
struct ApprovedCapture {
    CaptureMetadata metadata;
    ApprovedCaptureMetadata approval;
    std::optional<ClipboardSourceApplication> sourceApplication;
    Date createdAt;
};

/// An image that was read in this process.
struct AdmittedImagePayload {
    Bytes data;
    std::string fileExtension;
    Bytes thumbnailPNG;
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
};

/// The new clip to store, which need not be text.
struct AdmittedTextCapture {
    ClipboardItem item;

    bool operator==(const AdmittedTextCapture&) const = default;
};

using CaptureAdmission = std::variant<AdmittedTextCapture, CaptureIgnoreReason>;

}  // namespace vorrel

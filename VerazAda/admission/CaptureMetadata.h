#pragma once

#include <optional>
#include <string>

#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "capture_helper_protocol/RichObjectUTI.h"

namespace vorrel {

/// What is known about a copy before any of its content is read.
struct CaptureMetadata {
    PasteboardTypes pasteboardTypes;
    std::optional<std::string> sourceBundleIdentifier;

    /// Binds an approval to exactly this metadata.
    Sha256Digest fingerprint() const;

    bool operator==(const CaptureMetadata&) const = default;
};

}  // namespace vorrel

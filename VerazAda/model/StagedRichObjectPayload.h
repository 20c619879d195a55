#pragma once

#include <map>
#include <string>
#include <vector>

#include "VerazAda/model/ClipboardDetails.h"
#include "base/Error.h"

namespace vorrel {

enum class StagedRichObjectPayloadError {
    noRepresentations,
    emptyRepresentation,
    primaryUTINotPresent,
    invalidThumbnail,
    invalidDimensions,
    invalidContentHash,
};

/// The contents of a graphic's managed files, by file name.
using ManagedFileContents = std::map<std::string, Bytes>;

/// A graphic that the capture helper staged, with all its forms in memory.
class StagedRichObjectPayload {
public:
    struct Representation {
        std::string uti;
        Bytes data;

        bool operator==(const Representation&) const = default;
    };

    /// Throws `Error<StagedRichObjectPayloadError>`.
    StagedRichObjectPayload(std::vector<Representation> representations, std::string primaryUTI, Bytes thumbnailPNG,
                            std::int64_t pixelWidth, std::int64_t pixelHeight, std::string contentHash);

    /// At least one, and none is empty. A type may occur twice.
    const std::vector<Representation>& representations() const { return representations_; }
    const std::string& primaryUTI() const { return primaryUTI_; }
    const Bytes& thumbnailPNG() const { return thumbnailPNG_; }
    std::int64_t pixelWidth() const { return pixelWidth_; }
    std::int64_t pixelHeight() const { return pixelHeight_; }
    const std::string& contentHash() const { return contentHash_; }

    std::int64_t totalByteCount() const;

    /// What the clip records, and the files that record names.
    ClipboardRichObjectDetails richObjectDetails() const;
    ManagedFileContents managedFileContents() const;

    bool operator==(const StagedRichObjectPayload&) const = default;

private:
    std::string managedFileName(std::size_t index) const;

    std::vector<Representation> representations_;
    std::string primaryUTI_;
    Bytes thumbnailPNG_;
    std::int64_t pixelWidth_;
    std::int64_t pixelHeight_;
    std::string contentHash_;
};

}  // namespace vorrel

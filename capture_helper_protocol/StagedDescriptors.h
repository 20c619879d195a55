#pragma once

#include <string>
#include <vector>

#include "capture_helper_protocol/CaptureHelperProtocol.h"

// How a manifest describes the files that the helper staged. Each constructor throws the CaptureHelperProtocolError
// of the first rule that its arguments break; none repairs a value.
namespace vorrel {

struct StagedFileDescriptor {
    StagedFileDescriptor(std::string relativePath, std::int64_t byteCount);
    bool operator==(const StagedFileDescriptor&) const = default;

    /// A single name inside the request directory.
    const std::string relativePath;
    const std::int64_t byteCount;
};

struct StagedImageDescriptor {
    StagedImageDescriptor(StagedFileDescriptor original, StagedFileDescriptor thumbnail, std::string fileExtension,
                          std::int64_t pixelWidth, std::int64_t pixelHeight, std::string contentHash);
    bool operator==(const StagedImageDescriptor&) const = default;

    const StagedFileDescriptor original;
    const StagedFileDescriptor thumbnail;
    const std::string fileExtension;
    /// The size of the original as it is displayed.
    const std::int64_t pixelWidth;
    const std::int64_t pixelHeight;
    /// Of the original.
    const std::string contentHash;
};

struct CaptureHelperGraphicRepresentation {
    CaptureHelperGraphicRepresentation(std::string uti, StagedFileDescriptor file);
    bool operator==(const CaptureHelperGraphicRepresentation&) const = default;

    const std::string uti;
    const StagedFileDescriptor file;
};

struct StagedGraphicDescriptor {
    StagedGraphicDescriptor(std::vector<CaptureHelperGraphicRepresentation> representations,
                            StagedFileDescriptor thumbnail, std::string primaryUTI, std::int64_t pixelWidth,
                            std::int64_t pixelHeight, std::string contentHash);
    bool operator==(const StagedGraphicDescriptor&) const = default;

    /// At least one; no two share a type or a file.
    const std::vector<CaptureHelperGraphicRepresentation> representations;
    const StagedFileDescriptor thumbnail;
    const std::string primaryUTI;
    /// The size of the thumbnail.
    const std::int64_t pixelWidth;
    const std::int64_t pixelHeight;
    /// Of the primary representation.
    const std::string contentHash;
};

}  // namespace vorrel

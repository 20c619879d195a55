#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"

// The optional parts of a clip. Texts that people read compare by canonical equivalence, as the clip's do.
namespace vorrel {

struct ClipboardSourceApplication {
    std::string bundleIdentifier;
    std::string displayName;

    bool operator==(const ClipboardSourceApplication& other) const;
};

struct ClipboardImageDetails {
    /// Empty when the history left it on disk to save memory.
    Bytes thumbnailPNG;
    /// The managed file that holds the image: the content hash and an extension.
    std::string fileName;
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    std::int64_t byteCount = 0;

    bool operator==(const ClipboardImageDetails&) const = default;
};

/// One stored form of a graphic.
struct ClipboardRepresentation {
    std::string uti;
    std::string fileName;
    std::int64_t byteCount = 0;

    bool operator==(const ClipboardRepresentation&) const = default;
};

/// A graphic, such as a PDF, kept in every form it was offered in.
struct ClipboardRichObjectDetails {
    Bytes thumbnailPNG;
    std::vector<ClipboardRepresentation> representations;
    std::string primaryUTI;
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;

    /// The primary format for people: "PDF", "TIFF".
    std::string formatLabel() const;
    std::int64_t totalByteCount() const;

    bool operator==(const ClipboardRichObjectDetails&) const = default;
};

struct ClipboardFileReference {
    std::string path;
    std::string displayName;

    bool operator==(const ClipboardFileReference& other) const;
};

struct ClipboardRichTextDetails {
    std::optional<Bytes> rtf;
    std::optional<Bytes> html;

    bool operator==(const ClipboardRichTextDetails&) const = default;
};

}  // namespace vorrel

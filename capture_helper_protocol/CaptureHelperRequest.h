#pragma once

#include <string>
#include <vector>

#include "capture_helper_protocol/CaptureHelperProtocol.h"

namespace vorrel {

/// What the application asks of the helper: the content of "request.json".
struct CaptureHelperRequest {
    /// Throws `unsupportedVersion`, or `invalidRequestCap` for a negative cap.
    CaptureHelperRequest(std::int64_t version, std::int64_t generation, std::vector<std::string> offeredTypes,
                         std::int64_t maximumTextBytes, std::int64_t maximumRichTextBytes,
                         std::int64_t maximumImageBytes, std::int64_t maximumGraphicBytes);

    /// Accepts exactly what the constructor does, and no unknown key. Throws CaptureHelperProtocolError.
    static CaptureHelperRequest decode(ByteView json);
    Bytes encode() const;

    bool operator==(const CaptureHelperRequest&) const = default;

    const std::int64_t version;
    /// The change count that is meant. Nothing is staged once the pasteboard shows another.
    const std::int64_t generation;
    /// The types that were approved. No other is read.
    const std::vector<std::string> offeredTypes;
    const std::int64_t maximumTextBytes;
    /// For RTF and for HTML, each.
    const std::int64_t maximumRichTextBytes;
    const std::int64_t maximumImageBytes;
    /// For all representations together; 0 makes the helper pass over graphics.
    const std::int64_t maximumGraphicBytes;
};

}  // namespace vorrel

#pragma once

#include <variant>

#include "Vorrel/capture/CaptureHelperReading.h"

namespace vorrel {

struct CapturedText {
    std::optional<std::string> plainText;
    std::optional<ClipboardRichTextDetails> rich;
};

using CapturedFiles = std::vector<ClipboardFileReference>;

/// A copy that was approved and read, and has yet to be admitted.
struct AdmitCapture {
    std::variant<CapturedText, CapturedFiles, AdmittedImagePayload, StagedImagePayload, StagedRichObjectPayload>
        content;
    ApprovedCapture capture;
    /// Keeps the helper's files, if there are any, until the capture is committed or dropped.
    CaptureStagingLease lease;
};

/// The work went stale, or the copy was Vorrel's own. It leaves no trace.
struct DiscardCapture {
    /// Whether the work had begun, and had found no reason to refuse the copy.
    bool wasCutShort = false;
};

/// What the worker made of one change of the pasteboard.
using ScheduledCapture = std::variant<DiscardCapture, CaptureIgnoreReason, AdmitCapture>;

}  // namespace vorrel

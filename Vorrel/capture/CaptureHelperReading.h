#pragma once

#include <optional>
#include <stop_token>
#include <variant>

#include "VerazAda/admission/CaptureAdmission.h"
#include "VerazAda/model/ClipboardDetails.h"
#include "VerazAda/model/StagedImagePayload.h"
#include "VerazAda/model/StagedRichObjectPayload.h"
#include "Vorrel/capture/CaptureStagingDirectory.h"
#include "capture_helper_protocol/CaptureHelperRequest.h"

namespace vorrel {

enum class CaptureHelperFailure {
    unavailable,
    launchFailed,
    crashed,
    timedOut,
    footprintUnavailable,
    invalidResult,
    cancelled,
};

/// The ways a read can end. Only those with a lease leave anything on disk, and only while the lease lives.
namespace CaptureHelperRead {

struct Text {
    std::optional<Bytes> plainText;
    std::optional<ClipboardRichTextDetails> richText;
    CaptureStagingLease lease;
};

/// The payload points at a file in the lease's directory.
struct Image {
    StagedImagePayload payload;
    CaptureStagingLease lease;
};

struct Graphic {
    StagedRichObjectPayload payload;
    CaptureStagingLease lease;
};

struct Ignored {
    CaptureIgnoreReason reason;
};

struct Failed {
    CaptureHelperFailure failure;
};

/// The helper saw a newer change than the request's.
struct Stale {};

}  // namespace CaptureHelperRead

using CaptureHelperReadResult =
    std::variant<CaptureHelperRead::Text, CaptureHelperRead::Image, CaptureHelperRead::Graphic,
                 CaptureHelperRead::Ignored, CaptureHelperRead::Failed, CaptureHelperRead::Stale>;

/// Reads the pasteboard's contents outside this process.
class CaptureHelperReading {
public:
    virtual ~CaptureHelperReading() = default;

    /// Blocks until the read has ended or `stop` has ended it, so never call it on the main thread. It doesn't throw,
    /// and several threads may call it at once.
    virtual CaptureHelperReadResult read(const CaptureHelperRequest& request, std::stop_token stop) const = 0;
};

}  // namespace vorrel

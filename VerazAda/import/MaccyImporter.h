#pragma once

#include <stop_token>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "VerazAda/history/ClipboardHistory.h"
#include "VerazAda/import/MaccyImportError.h"
#include "base/SerialQueue.h"

namespace vorrel {

/// Every scanned item is in exactly one of the other counts; Keepers are among the imported.
struct MaccyImportReport {
    std::int64_t scannedCount = 0;
    std::int64_t importedCount = 0;
    std::int64_t keeperCount = 0;
    std::int64_t duplicateCount = 0;
    /// Concealed, from an excluded application, or holding a secret.
    std::int64_t protectedCount = 0;
    std::int64_t oversizedCount = 0;
    std::int64_t unsupportedCount = 0;
    /// The store refused them.
    std::int64_t failedCount = 0;

    bool operator==(const MaccyImportReport&) const = default;
};

/// Copies Maccy's history into ours, through the same admission as a live copy.
class MaccyImporter {
public:
    /// Gives back the bytes and the extension with a thumbnail and the size, or nothing if they are no usable image.
    using ImagePayloadBuilder = std::function<std::optional<AdmittedImagePayload>(Bytes data, std::string extension)>;

    /// `historyQueue` is the one that `history` is confined to. Both must outlive the import.
    MaccyImporter(ClipboardHistory& history, SerialQueue& historyQueue, CaptureAdmissionPolicy policy,
                  ImagePayloadBuilder imagePayloadBuilder);

    /// Blocks, so call it on a thread of its own. It reads and decodes there and visits the history's queue once for
    /// each clip, which keeps everyone else served. Throws `Error<MaccyImportError>`; what was imported by then stays.
    /// A stop request ends it before the next clip, with the counts so far.
    MaccyImportReport importDatabase(const Path& file, const std::stop_token& stop = {}) const;

private:
    ClipboardHistory& history_;
    SerialQueue& historyQueue_;
    CaptureAdmissionPolicy policy_;
    ImagePayloadBuilder imagePayloadBuilder_;
};

}  // namespace vorrel

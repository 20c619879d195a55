#include "VerazAda/import/MaccyImporter.h"

#include "VerazAda/import/MaccyDatabaseReader.h"
#include "base/Overloaded.h"

namespace vorrel {
namespace {

constexpr std::int64_t maximumKnownHashes = 100'000;

using Admitted = std::variant<ClipWithFiles, CaptureIgnoreReason>;

std::int64_t& countFor(CaptureIgnoreReason reason, MaccyImportReport& report) {
    using enum CaptureIgnoreReason;
    switch (reason) {
    case concealedType:
    case excludedApplication:
    case sensitiveContent: return report.protectedCount;
    case oversized: return report.oversizedCount;
    default: return report.unsupportedCount;
    }
}

/// Passes the reader's current item through both phases of admission. The content of a refused source is never read.
Admitted admit(MaccyDatabaseReader& reader, const MaccyImportHeader& header, const CaptureAdmissionPolicy& policy,
               const MaccyImporter::ImagePayloadBuilder& buildImagePayload) {
    const CaptureMetadata metadata{header.pasteboardTypes, header.sourceBundleIdentifier};
    const CaptureMetadataApproval approval = policy.approveMetadata(metadata);
    if (const auto* reason = std::get_if<CaptureIgnoreReason>(&approval)) return *reason;

    ApprovedCapture capture{metadata, std::get<ApprovedCaptureMetadata>(approval), std::nullopt, header.copiedAt};
    if (const auto& source = header.sourceBundleIdentifier) capture.sourceApplication = {*source, *source};

    std::optional<Bytes> imageData;
    CaptureAdmission admission =
        std::visit(Overloaded{
                       [&](MaccyContent::Text plain) {
                           return policy.admitText(std::move(plain.text), std::move(plain.richText), capture);
                       },
                       [&](const MaccyContent::Files& files) { return policy.admitFileReferences(files, capture); },
                       [&](MaccyContent::Image image) -> CaptureAdmission {
                           auto payload = buildImagePayload(std::move(image.data), std::move(image.fileExtension));
                           if (!payload) return CaptureIgnoreReason::empty;
                           CaptureAdmission result = policy.admitImage(*payload, capture);
                           imageData = std::move(payload->data);
                           return result;
                       },
                       [](MaccyContent::Unusable why) -> CaptureAdmission {
                           return why == MaccyContent::Unusable::oversized ? CaptureIgnoreReason::oversized
                                                                           : CaptureIgnoreReason::empty;
                       },
                   },
                   reader.payload(policy.maximumTextBytes()));
    if (const auto* reason = std::get_if<CaptureIgnoreReason>(&admission)) return *reason;
    return ClipWithFiles{share(std::get<AdmittedTextCapture>(admission).item.settingPinned(header.isPinned)),
                         std::move(imageData)};
}

}  // namespace

MaccyImporter::MaccyImporter(ClipboardHistory& history, SerialQueue& historyQueue, CaptureAdmissionPolicy policy,
                             ImagePayloadBuilder imagePayloadBuilder)
    : history_(history),
      historyQueue_(historyQueue),
      policy_(std::move(policy)),
      imagePayloadBuilder_(std::move(imagePayloadBuilder)) {}

MaccyImportReport MaccyImporter::importDatabase(const Path& file, const std::stop_token& stop) const {
    MaccyDatabaseReader reader(file);
    ContentHashes known = historyQueue_.await([&] {
        history_.load();
        return history_.contentHashes(maximumKnownHashes);
    });

    MaccyImportReport report;
    while (const auto header = reader.nextHeader()) {
        if (stop.stop_requested()) break;
        ++report.scannedCount;
        const Admitted admitted = admit(reader, *header, policy_, imagePayloadBuilder_);
        const auto* clip = std::get_if<ClipWithFiles>(&admitted);
        if (!clip) {
            ++countFor(std::get<CaptureIgnoreReason>(admitted), report);
        } else if (known.contains(clip->item->contentHash)) {
            ++report.duplicateCount;
        } else if (historyQueue_.await([&] { return history_.insertByDate(*clip); })) {
            known.insert(clip->item->contentHash);
            ++report.importedCount;
            report.keeperCount += header->isPinned;
        } else {
            ++report.failedCount;
        }
    }
    return report;
}

}  // namespace vorrel

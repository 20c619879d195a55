#include "Vorrel/capture/CaptureCoordinator.h"

#include "Vorrel/capture/CaptureLog.h"
#include "base/EnumName.h"
#include "base/Overloaded.h"

namespace vorrel {

CaptureCoordinator::CaptureCoordinator(ClipboardHistory& history, SerialQueue& historyQueue,
                                       CaptureAdmissionPolicy policy, CaptureObservers observers)
    : history_(history), historyQueue_(historyQueue), policy_(std::move(policy)), observers_(std::move(observers)) {}

void CaptureCoordinator::commit(ScheduledCapture scheduled, std::int64_t session) {
    if (const auto* reason = std::get_if<CaptureIgnoreReason>(&scheduled)) return recordIgnored(*reason, session);
    auto* capture = std::get_if<AdmitCapture>(&scheduled);
    if (!capture || !sessionGate_.isCurrent(session)) return;

    CaptureAdmission admission = admit(*capture);
    if (const auto* reason = std::get_if<CaptureIgnoreReason>(&admission)) return recordIgnored(*reason, session);
    const Clip clip = share(std::move(std::get<AdmittedTextCapture>(admission).item));
    if (store(clip, *capture, session)) observers_.captureCommitted(clip);
}

CaptureAdmission CaptureCoordinator::admit(AdmitCapture& scheduled) const try {
    ApprovedCapture& capture = scheduled.capture;
    capture.createdAt = WallClock::now();
    return std::visit(
        Overloaded{
            [&](const CapturedText& text) { return policy_.admitText(text.plainText, text.rich, capture); },
            [&](const CapturedFiles& files) { return policy_.admitFileReferences(files, capture); },
            [&](const AdmittedImagePayload& image) { return policy_.admitImage(image, capture); },
            [&](const StagedImagePayload& image) { return policy_.admitStagedImage(image, capture); },
            [&](const StagedRichObjectPayload& graphic) { return policy_.admitRichObject(graphic, capture); },
        },
        scheduled.content);
} catch (const std::exception&) {
    // What could not be judged is not kept.
    return CaptureIgnoreReason::captureFailed;
}

bool CaptureCoordinator::store(const Clip& clip, const AdmitCapture& scheduled, std::int64_t session) {
    const ClipboardHistory::Gate isCurrent = [&] { return sessionGate_.isCurrent(session); };
    const Overloaded add{
        [&](const AdmittedImagePayload& image) { return history_.addIfCurrent(clip, image.data, isCurrent); },
        [&](const StagedImagePayload& image) { return history_.addStagedImageIfCurrent(clip, image, isCurrent); },
        [&](const StagedRichObjectPayload& graphic) {
            return history_.addGraphicIfCurrent(clip, graphic.managedFileContents(), isCurrent);
        },
        [&](const auto&) { return history_.addIfCurrent(clip, std::nullopt, isCurrent); },
    };
    return isCurrent() && historyQueue_.await([&] { return std::visit(add, scheduled.content); });
}

void CaptureCoordinator::recordIgnored(CaptureIgnoreReason reason, std::int64_t session) {
    if (!sessionGate_.isCurrent(session)) return;
    {
        const std::scoped_lock lock(countsMutex_);
        ++ignoredCounts_[reason];
    }
    qCDebug(captureLog, "Ignored a copy: %s", std::string(enumName(reason)).c_str());
    if (reason == CaptureIgnoreReason::oversized) observers_.publishNotice(CaptureNotice::oversized);
}

std::int64_t CaptureCoordinator::ignoredCount(CaptureIgnoreReason reason) const {
    const std::scoped_lock lock(countsMutex_);
    const auto count = ignoredCounts_.find(reason);
    return count == ignoredCounts_.end() ? 0 : count->second;
}

IgnoredCounts CaptureCoordinator::ignoredCountsSnapshot() const {
    using enum CaptureIgnoreReason;
    return {ignoredCount(oversized), ignoredCount(sensitiveContent), ignoredCount(captureFailed)};
}

}  // namespace vorrel

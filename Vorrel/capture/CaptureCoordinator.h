#pragma once

#include <map>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "VerazAda/history/ClipboardHistory.h"
#include "Vorrel/capture/CaptureNotice.h"
#include "Vorrel/capture/CaptureSessionGate.h"
#include "Vorrel/capture/ScheduledCapture.h"
#include "base/SerialQueue.h"

namespace vorrel {

/// Both are called on the capture worker's thread; `onMainThread` makes a fitting one.
struct CaptureObservers {
    std::function<void(CaptureNotice)> publishNotice = [](CaptureNotice) {};
    std::function<void(Clip)> captureCommitted = [](const Clip&) {};
};

/// The reasons that the diagnostics show.
struct IgnoredCounts {
    std::int64_t oversized = 0;
    std::int64_t sensitiveContent = 0;
    std::int64_t captureFailed = 0;

    bool operator==(const IgnoredCounts&) const = default;
};

/// The end of every capture: admits it and hands it to the history, or counts why not. From any thread.
class CaptureCoordinator {
public:
    /// `historyQueue` is the one that `history` is confined to.
    CaptureCoordinator(ClipboardHistory& history, SerialQueue& historyQueue, CaptureAdmissionPolicy policy,
                       CaptureObservers observers);

    const CaptureAdmissionPolicy& policy() const { return policy_; }
    CaptureSessionGate& sessionGate() { return sessionGate_; }

    /// Waits for the history, so it is not for the main thread. If `session` ends first, nothing is stored, counted or
    /// announced.
    void commit(ScheduledCapture scheduled, std::int64_t session);

    /// Since the start of this run.
    std::int64_t ignoredCount(CaptureIgnoreReason reason) const;
    IgnoredCounts ignoredCountsSnapshot() const;

private:
    CaptureAdmission admit(AdmitCapture& scheduled) const;
    bool store(const Clip& clip, const AdmitCapture& scheduled, std::int64_t session);
    void recordIgnored(CaptureIgnoreReason reason, std::int64_t session);

    ClipboardHistory& history_;
    SerialQueue& historyQueue_;
    const CaptureAdmissionPolicy policy_;
    const CaptureObservers observers_;
    CaptureSessionGate sessionGate_;
    mutable std::mutex countsMutex_;
    std::map<CaptureIgnoreReason, std::int64_t> ignoredCounts_;
};

}  // namespace vorrel

#pragma once

#include "Vorrel/capture/PasteboardMonitor.h"
#include "platform/system/Places.h"

namespace vorrel {

/// Everything between the clipboard and the history, put together. Nothing runs until `monitor().start()`.
class CapturePipeline {
public:
    /// What is passed by reference must outlive the pipeline, which takes the handlers of `pasteboard` and `workspace`.
    /// It prepares and sweeps the staging folder; without that folder or the helper, only files are captured.
    CapturePipeline(Pasteboard& pasteboard, Workspace& workspace, const PasteboardWriteRegistry& ownWriteRegistry,
                    ClipboardHistory& history, SerialQueue& historyQueue, CaptureAdmissionPolicy policy,
                    CaptureObservers observers, const Path& helperExecutable = places::captureHelper());

    PasteboardMonitor& monitor() { return monitor_; }
    CaptureCoordinator& coordinator() { return coordinator_; }

    /// What the monitor was made with.
    const CaptureWorkerDependencies& dependencies() const { return dependencies_; }

private:
    CaptureCoordinator coordinator_;
    CopyProvenanceTracker provenanceTracker_;
    RecentApplicationLog recentApplicationLog_;
    const std::unique_ptr<const CaptureHelperReading> captureHelper_;
    const CaptureWorkerDependencies dependencies_;
    PasteboardMonitor monitor_;
};

}  // namespace vorrel

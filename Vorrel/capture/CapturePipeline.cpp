#include "Vorrel/capture/CapturePipeline.h"

#include <unistd.h>

#include "Vorrel/capture/CaptureHelperClient.h"
#include "Vorrel/capture/SourceApplication.h"
#include "Vorrel/support/RuntimeLog.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

constexpr std::chrono::hours leftoverAge(24);

std::unique_ptr<const CaptureHelperReading> makeHelperClient(const Path& executable) try {
    const CaptureStagingDirectory staging;
    staging.sweepWithEarlierRoots(leftoverAge, WallClock::now());
    if (!places::isInMemory(staging.root())) {
        qCWarning(runtimeLog, "Copies are staged on a disk, in %s", staging.root().c_str());
    }
    if (access(executable.c_str(), X_OK) != 0) return nullptr;
    return std::make_unique<CaptureHelperClient>(executable, staging);
} catch (const std::exception&) {
    qCCritical(runtimeLog, "Capture helper staging is unavailable");
    return nullptr;
}

}  // namespace

CapturePipeline::CapturePipeline(Pasteboard& pasteboard, Workspace& workspace,
                                 const PasteboardWriteRegistry& ownWriteRegistry, ClipboardHistory& history,
                                 SerialQueue& historyQueue, CaptureAdmissionPolicy policy, CaptureObservers observers,
                                 const Path& helperExecutable)
    : coordinator_(history, historyQueue, std::move(policy), std::move(observers)),
      provenanceTracker_(workspace),
      recentApplicationLog_(workspace),
      captureHelper_(makeHelperClient(helperExecutable)),
      dependencies_{
          .coordinator = coordinator_,
          .ownWriteRegistry = ownWriteRegistry,
          .provenanceProvider = provenanceTracker_,
          .recentApplicationLog = recentApplicationLog_,
          .captureHelper = captureHelper_.get(),
          .changeCountProvider = [&pasteboard] { return pasteboard.changeCount(); },
          .sourceApplicationProvider = [&workspace] { return sourceApplicationOf(workspace.frontmostApplication()); },
          .catchUpWithDesktop = [&workspace] { workspace.catchUp(); },
          .owningApplicationProvider = [&workspace] { return sourceApplicationOf(workspace.clipboardOwner()); },
          .isHandover = [&pasteboard](std::int64_t changeCount) { return pasteboard.isHandover(changeCount); },
      },
      monitor_(dependencies_, [&pasteboard](std::function<void()> handler) {
          return std::make_unique<EagerPollingTimer>(pasteboard, std::move(handler));
      }) {}

}  // namespace vorrel

#include "Vorrel/capture/CaptureHelperProcessMonitor.h"

#include <csignal>

namespace vorrel {

using Clock = std::chrono::steady_clock;

CaptureHelperProcessOutcome CaptureHelperProcessMonitor::wait(CaptureHelperProcessRunning& process,
                                                              const std::stop_token& stop) const {
    const std::stop_callback endAtOnce(stop, [&] { process.closeWatchdog(); });
    const CaptureHelperProcessOutcome outcome = supervise(process, stop);
    process.closeWatchdog();
    if (std::holds_alternative<CaptureHelperStopReason>(outcome)) terminate(process);
    return outcome;
}

CaptureHelperProcessOutcome CaptureHelperProcessMonitor::supervise(CaptureHelperProcessRunning& process,
                                                                   const std::stop_token& stop) const {
    using enum CaptureHelperStopReason;
    const auto deadline = Clock::now() + timeout;
    for (int missingSamples = 0;;) {
        // Waiting comes first: just after the launch, the child can still show the application's own memory.
        const auto exitCode = process.waitForExit(pollingInterval);
        // A cancelled helper exits with the status of one that ran out of memory, and must not be taken for that.
        if (stop.stop_requested()) return cancelled;
        if (exitCode) return *exitCode;
        if (Clock::now() >= deadline) return timedOut;

        const auto footprint = footprintReader->footprint(process.processIdentifier());
        if (footprint && *footprint >= footprintLimit) return oversized;
        missingSamples = footprint ? 0 : missingSamples + 1;
        if (missingSamples >= maximumMissingSamples) return footprintUnavailable;
    }
}

void CaptureHelperProcessMonitor::terminate(CaptureHelperProcessRunning& process) const {
    const auto deadline = Clock::now() + terminationGrace;
    process.sendSignal(SIGTERM);
    while (!process.waitForExit(std::chrono::milliseconds(10))) {
        if (Clock::now() >= deadline) process.sendSignal(SIGKILL);
    }
}

}  // namespace vorrel

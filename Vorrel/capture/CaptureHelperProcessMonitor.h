#pragma once

#include <stop_token>
#include <variant>

#include "Vorrel/capture/CaptureHelperProcess.h"
#include "capture_helper_protocol/CaptureHelperProtocol.h"
#include "platform/system/ProcessFootprint.h"

namespace vorrel {

/// Why the monitor stopped a helper.
enum class CaptureHelperStopReason { timedOut, oversized, footprintUnavailable, cancelled };

/// The exit code of a helper that ended by itself, or why it was stopped.
using CaptureHelperProcessOutcome = std::variant<int, CaptureHelperStopReason>;

/// Bounds a helper's time and memory from outside. The defaults are the application's values.
struct CaptureHelperProcessMonitor {
    std::shared_ptr<const ProcessFootprintReading> footprintReader = std::make_shared<ProcessFootprintReader>();
    std::uint64_t footprintLimit = CaptureHelperProtocol::watchdogBytes;
    std::chrono::milliseconds pollingInterval{25};
    std::chrono::milliseconds timeout{5000};
    /// How long SIGTERM gets before SIGKILL.
    std::chrono::milliseconds terminationGrace{250};
    /// This many failed samples in a row stop the helper.
    int maximumMissingSamples = 3;

    /// Returns as soon as the process is reaped, with its watchdog closed.
    CaptureHelperProcessOutcome wait(CaptureHelperProcessRunning& process, const std::stop_token& stop) const;

private:
    CaptureHelperProcessOutcome supervise(CaptureHelperProcessRunning& process, const std::stop_token& stop) const;
    void terminate(CaptureHelperProcessRunning& process) const;
};

}  // namespace vorrel

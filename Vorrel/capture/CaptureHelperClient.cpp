#include "Vorrel/capture/CaptureHelperClient.h"

#include <sysexits.h>

#include "Vorrel/capture/CaptureHelperResultReader.h"

namespace vorrel {
namespace {

using namespace CaptureHelperRead;

CaptureHelperReadResult resultOfStop(CaptureHelperStopReason reason) {
    switch (reason) {
    case CaptureHelperStopReason::oversized: return Ignored{CaptureIgnoreReason::oversized};
    case CaptureHelperStopReason::timedOut: return Failed{CaptureHelperFailure::timedOut};
    case CaptureHelperStopReason::footprintUnavailable: return Failed{CaptureHelperFailure::footprintUnavailable};
    case CaptureHelperStopReason::cancelled: break;
    }
    return Failed{CaptureHelperFailure::cancelled};
}

}  // namespace

CaptureHelperClient::CaptureHelperClient(Path executable, CaptureStagingDirectory staging,
                                         CaptureHelperProcessMonitor monitor,
                                         std::unique_ptr<const CaptureHelperProcessLaunching> launcher)
    : executable_(std::move(executable)),
      staging_(std::move(staging)),
      monitor_(std::move(monitor)),
      launcher_(std::move(launcher)) {}

CaptureHelperReadResult CaptureHelperClient::read(const CaptureHelperRequest& request, std::stop_token stop) const {
    // What an exception means at each step.
    auto failure = CaptureHelperFailure::unavailable;
    try {
        CaptureStagingLease lease = staging_.makeLease(request.encode());

        failure = CaptureHelperFailure::launchFailed;
        const auto process = launcher_->launch(executable_, lease.directory() / CaptureHelperProtocol::requestFileName);
        const CaptureHelperProcessOutcome outcome = monitor_.wait(*process, stop);
        if (const auto* reason = std::get_if<CaptureHelperStopReason>(&outcome)) return resultOfStop(*reason);
        if (std::get<int>(outcome) == EX_TEMPFAIL) return Ignored{CaptureIgnoreReason::oversized};
        if (std::get<int>(outcome) != EX_OK) return Failed{CaptureHelperFailure::crashed};

        failure = CaptureHelperFailure::invalidResult;
        return readCaptureHelperResult(request, std::move(lease));
    } catch (const std::exception&) {
        return Failed{failure};
    }
}

}  // namespace vorrel

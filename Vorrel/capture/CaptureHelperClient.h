#pragma once

#include "Vorrel/capture/CaptureHelperProcessMonitor.h"
#include "Vorrel/capture/CaptureHelperReading.h"

namespace vorrel {

/// Runs VorrelCaptureHelper once for each read, in a staging lease of its own.
class CaptureHelperClient final : public CaptureHelperReading {
public:
    CaptureHelperClient(Path executable, CaptureStagingDirectory staging, CaptureHelperProcessMonitor monitor = {},
                        std::unique_ptr<const CaptureHelperProcessLaunching> launcher =
                            std::make_unique<CaptureHelperProcessLauncher>());

    CaptureHelperReadResult read(const CaptureHelperRequest& request, std::stop_token stop) const override;

private:
    const Path executable_;
    const CaptureStagingDirectory staging_;
    const CaptureHelperProcessMonitor monitor_;
    const std::unique_ptr<const CaptureHelperProcessLaunching> launcher_;
};

}  // namespace vorrel

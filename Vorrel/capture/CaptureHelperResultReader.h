#pragma once

#include "Vorrel/capture/CaptureHelperReading.h"

namespace vorrel {

/// Reads what a helper that reported success left in the lease. The helper has parsed hostile data, so none of it is
/// believed: the directory, the manifest, the set of files and each file are checked, and any doubt throws.
CaptureHelperReadResult readCaptureHelperResult(const CaptureHelperRequest& request, CaptureStagingLease lease);

}  // namespace vorrel

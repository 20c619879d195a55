#pragma once

#include <string>

#include "Vorrel/services/ApplicationDiagnosticsSnapshot.h"

namespace vorrel {

/// The line in the tray's menu: "1,234 clips  •  2.4 MB database  •  18 MB memory", then any captures that failed.
std::string diagnosticsSummary(const ApplicationDiagnosticsSnapshot& snapshot);

}  // namespace vorrel

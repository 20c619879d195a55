#pragma once

#include <string>

#include "base/Error.h"

namespace vorrel::ProcessResourceLimits {

enum class Failure { setFailure, verificationFailure };

enum class Capability {
    hardLimit,
    /// The system takes no such limit, so only the application's supervision bounds the helper.
    watchdogRequired,
};

/// Limits this process's address space for good. Throws Error<Failure>.
Capability applyAddressSpaceLimit();

/// One line of JSON, with its line feed.
std::string capabilityReportLine(Capability capability);

}  // namespace vorrel::ProcessResourceLimits

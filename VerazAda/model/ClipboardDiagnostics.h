#pragma once

#include <cstdint>
#include <optional>

#include "base/Date.h"

namespace vorrel {

/// What the history holds and what capture turned away. The store fills in its side, the runtime the capture counters.
struct ClipboardDiagnostics {
    std::uint64_t itemCount = 0;
    std::uint64_t databaseBytes = 0;
    std::uint64_t managedImageBytes = 0;
    std::uint64_t oversizedIgnored = 0;
    std::uint64_t secretsProtected = 0;
    std::uint64_t captureFailures = 0;
    /// When retention last ran.
    std::optional<Date> lastCleanup;

    ClipboardDiagnostics withCaptureCounters(std::uint64_t oversized, std::uint64_t secrets,
                                             std::uint64_t failures) const {
        return {itemCount, databaseBytes, managedImageBytes, oversized, secrets, failures, lastCleanup};
    }

    bool operator==(const ClipboardDiagnostics&) const = default;
};

}  // namespace vorrel

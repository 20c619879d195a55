#pragma once

#include <algorithm>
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

    /// A negative count counts as 0.
    ClipboardDiagnostics withCaptureCounters(std::int64_t oversized, std::int64_t secrets,
                                             std::int64_t failures) const {
        const auto count = [](std::int64_t value) {
            return static_cast<std::uint64_t>(std::max<std::int64_t>(value, 0));
        };
        return {itemCount,      databaseBytes,   managedImageBytes, count(oversized),
                count(secrets), count(failures), lastCleanup};
    }

    bool operator==(const ClipboardDiagnostics&) const = default;
};

}  // namespace vorrel

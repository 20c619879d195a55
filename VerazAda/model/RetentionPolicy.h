#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/Date.h"

namespace vorrel {

/// The user's limits on ordinary clips; Keepers are exempt. A negative limit counts as 0.
class RetentionPolicy {
public:
    RetentionPolicy(std::int64_t maximumItemCount, std::optional<std::int64_t> maximumAgeDays,
                    std::int64_t maximumManagedImageBytes)
        : maximumItemCount_(std::max<std::int64_t>(maximumItemCount, 0)),
          maximumAgeDays_(maximumAgeDays && *maximumAgeDays < 0 ? 0 : maximumAgeDays),
          maximumManagedImageBytes_(std::max<std::int64_t>(maximumManagedImageBytes, 0)) {}

    std::int64_t maximumItemCount() const { return maximumItemCount_; }
    /// None for no age limit.
    std::optional<std::int64_t> maximumAgeDays() const { return maximumAgeDays_; }
    std::int64_t maximumManagedImageBytes() const { return maximumManagedImageBytes_; }

    /// The oldest creation time the age limit allows. Its days have 86,400 seconds, whatever the calendar says.
    std::optional<Date> cutoffDate(Date now) const {
        if (!maximumAgeDays_) return std::nullopt;
        return now - Seconds(std::chrono::days(1)) * *maximumAgeDays_;
    }

    bool operator==(const RetentionPolicy&) const = default;

private:
    std::int64_t maximumItemCount_;
    std::optional<std::int64_t> maximumAgeDays_;
    std::int64_t maximumManagedImageBytes_;
};

}  // namespace vorrel

#pragma once

#include <string>

namespace vorrel {

/// How an update check ended.
struct UpdateReport {
    enum class Outcome { upToDate, available, unreachable, untrusted };

    Outcome outcome;
    /// The version that is available, or why the feed was out of reach.
    std::string detail;

    bool operator==(const UpdateReport&) const = default;
};

/// Tells the user in an alert, and returns at once.
void showUpdateReport(const UpdateReport& report);

}  // namespace vorrel

#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VerazAda/model/ClipboardItem.h"

// The ways to narrow the launcher's list other than by typing.
namespace vorrel {

enum class LauncherScope { history, keepers };

inline constexpr std::array allLauncherScopes{LauncherScope::history, LauncherScope::keepers};

enum class LauncherDateFilter { anytime, today, lastSevenDays, lastThirtyDays };

inline constexpr std::array allLauncherDateFilters{LauncherDateFilter::anytime, LauncherDateFilter::today,
                                                   LauncherDateFilter::lastSevenDays,
                                                   LauncherDateFilter::lastThirtyDays};

/// What people read: "Keepers", "Last 7 days", "JSON".
std::string_view title(LauncherScope scope);
std::string_view title(LauncherDateFilter filter);
std::string_view title(ClipboardItemKind kind);

/// The earliest creation time that `filter` lets through. Its days are those of the user's calendar and time zone.
std::optional<Date> cutoffDate(LauncherDateFilter filter, Date now);

/// An application that the list can be limited to.
using LauncherSourceOption = ClipboardSourceApplication;

/// The applications that `clips` came from, each once, sorted by name as the user's language sorts.
std::vector<LauncherSourceOption> sourceOptions(const Clips& clips);

/// The default lets every clip through. The scope is no filter: clearing the filters leaves it alone.
struct LauncherFilters {
    /// Empty for every kind.
    std::set<ClipboardItemKind> kinds;
    std::optional<std::string> sourceBundleIdentifier;
    LauncherDateFilter date = LauncherDateFilter::anytime;

    bool operator==(const LauncherFilters&) const = default;
};

}  // namespace vorrel

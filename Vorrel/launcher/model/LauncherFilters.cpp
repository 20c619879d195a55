#include "Vorrel/launcher/model/LauncherFilters.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>

#include "Vorrel/support/QtText.h"

namespace vorrel {

std::string_view title(LauncherScope scope) {
    return scope == LauncherScope::keepers ? "Keepers" : "History";
}

std::string_view title(LauncherDateFilter filter) {
    static constexpr std::array titles{"Any time", "Today", "Last 7 days", "Last 30 days"};
    return titles[static_cast<std::size_t>(filter)];
}

std::string_view title(ClipboardItemKind kind) {
    static constexpr std::array titles{"Text", "URL", "Color", "JSON", "Code", "Image", "Graphic", "File"};
    return titles[static_cast<std::size_t>(kind)];
}

std::optional<Date> cutoffDate(LauncherDateFilter filter, Date now) {
    if (filter == LauncherDateFilter::anytime) return std::nullopt;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(std::llround(std::floor(unixTime(now).count() * 1000)));
    const QDateTime cutoff = filter == LauncherDateFilter::today
                                 ? local.date().startOfDay()
                                 : local.addDays(filter == LauncherDateFilter::lastSevenDays ? -7 : -30);
    if (!cutoff.isValid()) return std::nullopt;
    return Date(std::chrono::milliseconds(cutoff.toMSecsSinceEpoch()) - WallClock::epochInUnixTime);
}

std::vector<LauncherSourceOption> sourceOptions(const Clips& clips) {
    std::map<std::string, std::string> names;
    for (const Clip& clip : clips) {
        if (const auto& source = clip->sourceApplication) names[source->bundleIdentifier] = source->displayName;
    }
    std::vector<LauncherSourceOption> options;
    options.reserve(names.size());
    for (const auto& [identifier, name] : names) options.push_back({identifier, name});

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(options, collator, [](const auto& option) { return toQString(option.displayName); });
    return options;
}

}  // namespace vorrel

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {

void LauncherViewModel::setScope(LauncherScope scope) {
    if (scope == scope_) return;
    scope_ = scope;
    operations_.announce(std::string(title(scope)));
    refresh();
}

void LauncherViewModel::toggleScope() {
    setScope(scope_ == LauncherScope::history ? LauncherScope::keepers : LauncherScope::history);
}

std::optional<std::string> LauncherViewModel::selectedSourceName() const {
    const auto* source =
        findIn(availableSources_, filters_.sourceBundleIdentifier, &LauncherSourceOption::bundleIdentifier);
    return source ? std::optional(source->displayName) : std::nullopt;
}

std::string LauncherViewModel::filterSummary() const {
    std::vector kinds(filters_.kinds.begin(), filters_.kinds.end());
    std::ranges::sort(kinds, {}, storedName);

    std::vector<std::string> parts;
    parts.reserve(kinds.size() + 2);
    for (const ClipboardItemKind kind : kinds) parts.emplace_back(title(kind));
    if (const auto source = selectedSourceName()) parts.push_back(*source);
    if (filters_.date != LauncherDateFilter::anytime) parts.emplace_back(title(filters_.date));
    return parts.empty() ? "No filters" : join(parts, ", ");
}

void LauncherViewModel::toggleKind(ClipboardItemKind kind) {
    if (filters_.kinds.erase(kind) == 0) filters_.kinds.insert(kind);
    applyFilters();
}

void LauncherViewModel::setSource(std::optional<std::string> bundleIdentifier) {
    filters_.sourceBundleIdentifier = std::move(bundleIdentifier);
    applyFilters();
}

void LauncherViewModel::setDateFilter(LauncherDateFilter filter) {
    filters_.date = filter;
    applyFilters();
}

void LauncherViewModel::applyFilters() {
    operations_.announce("Filters changed. " + filterSummary());
    // The focus stays where the choice was made: a keyboard user goes on from that menu's button.
    refresh();
}

void LauncherViewModel::clearFilters() {
    if (!hasActiveFilters()) return;
    filters_ = {};
    operations_.announce("Filters cleared");
    refresh();
}

void LauncherViewModel::focusFilters() {
    emit filterFocusRequested();
    operations_.announce("Filters. " + filterSummary());
}

}  // namespace vorrel

#include "Vorrel/launcher/views/LauncherFilterMenus.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"

namespace vorrel {
namespace {

ui::MenuEntry choice(std::string_view title, bool isChosen, std::function<void()> choose) {
    return {.title = toQString(title), .action = std::move(choose), .isChecked = isChosen};
}

ui::MenuEntries withClearing(LauncherViewModel& viewModel, const ui::MenuEntries& entries) {
    if (!viewModel.hasActiveFilters()) return entries;
    return ui::sections({entries, {{"Clear Filters", [&viewModel] { viewModel.clearFilters(); }}}});
}

ui::MenuEntries headed(const QString& heading, ui::MenuEntries entries) {
    entries.insert(entries.begin(), {.title = heading});
    return entries;
}

}  // namespace

ui::MenuEntries kindMenu(LauncherViewModel& viewModel) {
    ui::MenuEntries entries;
    for (const ClipboardItemKind kind : allClipboardItemKinds) {
        entries.push_back(choice(title(kind), viewModel.selectedKinds().contains(kind),
                                 [&viewModel, kind] { viewModel.toggleKind(kind); }));
    }
    return withClearing(viewModel, entries);
}

ui::MenuEntries applicationMenu(LauncherViewModel& viewModel) {
    const auto source = [&viewModel](std::string_view name, const std::optional<std::string>& identifier) {
        return choice(name, identifier == viewModel.selectedSourceBundleIdentifier(),
                      [&viewModel, identifier] { viewModel.setSource(identifier); });
    };
    ui::MenuEntries entries{source("Any App", std::nullopt)};
    for (const LauncherSourceOption& option : viewModel.availableSources()) {
        entries.push_back(source(option.displayName, option.bundleIdentifier));
        entries.back().isVerbatim = true;
    }
    return withClearing(viewModel, entries);
}

ui::MenuEntries dateMenu(LauncherViewModel& viewModel) {
    ui::MenuEntries entries;
    for (const LauncherDateFilter filter : allLauncherDateFilters) {
        entries.push_back(choice(title(filter), filter == viewModel.dateFilter(),
                                 [&viewModel, filter] { viewModel.setDateFilter(filter); }));
    }
    return withClearing(viewModel, entries);
}

ui::MenuEntries combinedFilterMenu(LauncherViewModel& viewModel) {
    return withClearing(
        viewModel, ui::sections({headed("Type", kindMenu(viewModel)), headed("Application", applicationMenu(viewModel)),
                                 headed("Date", dateMenu(viewModel))}));
}

}  // namespace vorrel

#include "VerazAda/history/LauncherState.h"

#include "VerazAda/model/ClipSearch.h"
#include "base/Ranges.h"

namespace vorrel {

LauncherState::LauncherState(Clips items, std::string query) : query_(std::move(query)), items_(std::move(items)) {
    reconcileSelection();
}

Clip LauncherState::selectedItem() const {
    return selectedIndex_ ? visible_[*selectedIndex_] : nullptr;
}

void LauncherState::setQuery(std::string query) {
    query_ = std::move(query);
    reconcileSelection();
}

void LauncherState::setItems(Clips items) {
    items_ = std::move(items);
    reconcileSelection();
}

void LauncherState::selectItem(const Uuid& id) {
    if (const auto index = indexOf(visible_, id, &ClipboardItem::id)) selectedIndex_ = index;
}

Clip LauncherState::quickPasteItem(int number) const {
    return number >= 1 && number <= 9 && number <= std::ssize(visible_) ? visible_[number - 1] : nullptr;
}

void LauncherState::select(std::size_t index) {
    selectedIndex_ = visible_.empty() ? std::nullopt : std::optional(index % visible_.size());
}

void LauncherState::reconcileSelection() {
    const Clip previous = selectedItem();
    visible_ = ClipSearch::filter(items_, query_);
    select(std::min(selectedIndex_.value_or(0), visible_.size() - 1));
    if (previous) selectItem(previous->id);
}

}  // namespace vorrel

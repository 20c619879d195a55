#pragma once

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

/// The launcher's list and its selection. Something is selected exactly when something is visible.
class LauncherState {
public:
    explicit LauncherState(Clips items = {}, std::string query = {});

    const std::string& query() const { return query_; }
    const Clips& items() const { return items_; }
    /// The items that match the query.
    const Clips& visibleItems() const { return visible_; }

    /// A position among the visible items.
    std::optional<std::size_t> selectedIndex() const { return selectedIndex_; }
    Clip selectedItem() const;

    /// The selection follows its clip; if that is gone it stays where it was, or on the last clip of a shorter list.
    void setQuery(std::string query);
    void setItems(Clips items);

    void selectFirst() { select(0); }
    /// Both wrap around.
    void selectNext() { select(selectedIndex_.value_or(0) + 1); }
    void selectPrevious() { select(selectedIndex_.value_or(0) + visible_.size() - 1); }
    /// Does nothing if the clip isn't visible.
    void selectItem(const Uuid& id);

    /// The clip on the number key 1 to 9, or null.
    Clip quickPasteItem(int number) const;

private:
    void select(std::size_t index);
    void reconcileSelection();

    std::string query_;
    Clips items_;
    Clips visible_;
    std::optional<std::size_t> selectedIndex_;
};

}  // namespace vorrel

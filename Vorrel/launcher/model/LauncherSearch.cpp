// The launcher's list: its selection, the filter over the resident clips, and the search of the history behind it.

#include "VerazAda/model/ClipSearch.h"
#include "Vorrel/launcher/model/LauncherLog.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"

namespace vorrel {
std::optional<Uuid> LauncherViewModel::selectedItemID() const {
    const Clip clip = selectedItem();
    return clip ? std::optional(clip->id) : std::nullopt;
}

void LauncherViewModel::selectItem(const Uuid& id) {
    keepsFirstRow_ = false;
    launcherState_.selectItem(id);
    emit changed();
}

void LauncherViewModel::selectNext() {
    step(+1);
}

void LauncherViewModel::selectPrevious() {
    step(-1);
}

// Said before the row that the step lands on, so that a listener knows the list went round.
void LauncherViewModel::step(int offset) {
    if (visibleItems().empty()) return emit nothingSelected();
    keepsFirstRow_ = false;
    const auto before = launcherState_.selectedIndex();
    offset > 0 ? launcherState_.selectNext() : launcherState_.selectPrevious();
    const auto after = launcherState_.selectedIndex();
    if (before && after && visibleItems().size() > 1) {
        if (offset > 0 && *after < *before) operations_.announce("Top of the list.");
        if (offset < 0 && *after > *before) operations_.announce("Bottom of the list.");
    }
    emit changed();
}

void LauncherViewModel::setItems(Clips items) {
    launcherState_.setItems(std::move(items));
    // A popover can't outlive the row it points at.
    if (previewItem_ && !contains(visibleItems(), previewItem_->id, &ClipboardItem::id)) previewItem_ = nullptr;
    if (visibleItems().empty()) isActionMenuPresented_ = false;
}

SearchQuery LauncherViewModel::makeSearchQuery() const {
    return {query_, filters_.kinds, filters_.sourceBundleIdentifier, cutoffDate(filters_.date, operations_.now()),
            scope_ == LauncherScope::keepers};
}

void LauncherViewModel::setQuery(std::string query) {
    if (query == query_) return;
    query_ = std::move(query);
    keepsFirstRow_ = true;
    filterResidentItems();
    launcherState_.selectFirst();
    cancelSearch();
    if (operations_.search) {
        isSearching_ = true;
        searchTimer_.start(searchDebounce);
    }
    emit changed();
}

void LauncherViewModel::filterResidentItems() {
    setItems(ClipSearch::filterByQuery(residentItems_, makeSearchQuery()));
}

void LauncherViewModel::refresh() {
    filterResidentItems();
    runSearch();
    emit changed();
}

// The list may hold clips that the history found beyond the resident ones. Editing it in place, rather than filtering
// the resident clips again, keeps those listed and selected.
void LauncherViewModel::editClips(const std::function<Clip(const Clip&)>& edit) {
    const auto edited = [&](Clips clips) {
        std::ranges::transform(clips, clips.begin(), edit);
        std::erase(clips, nullptr);
        return clips;
    };
    residentItems_ = edited(residentItems_);
    setItems(ClipSearch::filterByQuery(edited(visibleItems()), {.keepersOnly = scope_ == LauncherScope::keepers}));
}

// Every change to the query, the filters or the scope starts a new generation, so an answer of the current one is an
// answer to what the user has chosen, even though a date filter's cutoff has moved on since.
//
// The history ranks its matches, so the best of them may come above the row that the local filter put first. The
// answer to what was typed keeps the first row selected, unless the user has chosen another meanwhile; every other
// answer, which may bring clips copied since, leaves the selection on its clip.
void LauncherViewModel::runSearch(bool answersTyping) {
    if (!operations_.search) return;
    cancelSearch();
    isSearching_ = true;
    operations_.search(makeSearchQuery(), searchLimit,
                       guarded([this, generation = searchGeneration_, answersTyping](Clips results) {
                           if (generation != searchGeneration_) return;
                           isSearching_ = false;
                           qCDebug(launcherLog, "Listed %zu matches from the history.", results.size());
                           setItems(std::move(results));
                           if (answersTyping && keepsFirstRow_) launcherState_.selectFirst();
                           keepsFirstRow_ = false;
                           emit changed();
                       }));
}

void LauncherViewModel::cancelSearch() {
    searchTimer_.stop();
    ++searchGeneration_;
    isSearching_ = false;
}

}  // namespace vorrel

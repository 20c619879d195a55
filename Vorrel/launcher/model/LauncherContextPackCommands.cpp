#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"

namespace vorrel {

using Result = ContextPackMutationResult;

void LauncherViewModel::bindContextPack() {
    connect(&contextPackController_, &ContextPackController::snapshotChanged, this, [this] {
        if (selectedContextPackEntryID_ && !selectedContextPackIndex()) {
            selectContextPackEntryAt(contextPackSnapshot().count());
        }
        emit changed();
    });
    connect(&contextPackController_, &ContextPackController::noticeChanged, this, [this] {
        emit changed();
        if (contextPackNotice()) operations_.announce(contextPackNotice()->message());
    });
}

std::string LauncherViewModel::contextPackSummary() const {
    const ContextPackSnapshot& pack = contextPackSnapshot();
    return std::to_string(pack.count()) + (pack.count() == 1 ? " temporary item" : " temporary items") +
           ", approximately " + std::to_string(pack.approximateTokenCount) + " tokens.";
}

std::optional<std::size_t> LauncherViewModel::selectedContextPackIndex() const {
    return indexOf(contextPackSnapshot().entries, selectedContextPackEntryID_, &ContextPackEntry::id);
}

void LauncherViewModel::selectContextPackEntryAt(std::size_t index) {
    const auto& entries = contextPackSnapshot().entries;
    selectedContextPackEntryID_.reset();
    if (!entries.empty()) selectedContextPackEntryID_ = entries[std::min(index, entries.size() - 1)].id();
    emit changed();
}

void LauncherViewModel::toggleContextPackPanel() {
    if (!toggleDrawer(Drawer::contextPack)) return;
    selectContextPackEntryAt(0);
    operations_.announce(contextPackSummary());
}

void LauncherViewModel::addSelectionToContextPack() {
    if (const Clip clip = selectedItem()) contextPackController_.add(clip);
}

void LauncherViewModel::selectContextPackEntry(const Uuid& id) {
    const auto index = indexOf(contextPackSnapshot().entries, id, &ContextPackEntry::id);
    if (index) selectContextPackEntryAt(*index);
}

void LauncherViewModel::moveContextPackSelection(int offset) {
    const auto start = static_cast<int>(selectedContextPackIndex().value_or(0));
    selectContextPackEntryAt(static_cast<std::size_t>(std::max(start + offset, 0)));
}

void LauncherViewModel::moveContextPackEntry(MoveDirection direction) {
    const auto id = selectedContextPackEntryID_;
    if (id && contextPackController_.move(*id, direction) == Result::moved) announceMove(direction);
}

void LauncherViewModel::reorderContextPack(Uuid id, std::size_t targetIndex) {
    if (contextPackController_.moveEntry(id, static_cast<std::int64_t>(targetIndex)) != Result::moved) return;
    selectContextPackEntry(id);
    operations_.announce("Context Pack reordered");
}

void LauncherViewModel::removeSelectedContextPackEntry() {
    const auto index = selectedContextPackIndex();
    if (!index || contextPackController_.remove(*selectedContextPackEntryID_) != Result::removed) return;
    selectContextPackEntryAt(*index);
    operations_.announce("Removed from Context Pack");
}

void LauncherViewModel::setContextPackInstruction(std::string instruction) {
    contextPackController_.setInstruction(std::move(instruction));
}

void LauncherViewModel::clearContextPack() {
    // The controller's notice says so.
    contextPackController_.clear();
}

void LauncherViewModel::copyContextPack() {
    if (contextPackSnapshot().isEmpty()) return;
    const auto finish = [this](PasteResult result) {
        handleCopyResult(result);
        if (result == PasteResult::copied) operations_.announce("Context Pack copied");
    };
    operations_.copyReviewedText(contextPackSnapshot().markdown, guarded(finish));
}

}  // namespace vorrel

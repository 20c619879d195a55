#include <QScopedValueRollback>

#include "Vorrel/launcher/model/LauncherLog.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"

namespace vorrel {

void LauncherViewModel::bindPasteStack() {
    connect(&pasteStackController_, &PasteStackController::snapshotChanged, this, [this] {
        if (selectedPasteStackEntryID_ && !selectedStackIndex()) selectStackEntryAt(pasteStackSnapshot().nextIndex);
        emit changed();
    });
    const auto applyNotice = [this] {
        emit changed();
        if (pasteStackNotice() && !isAddingToStack_) operations_.announce(pasteStackNotice()->message());
    };
    connect(&pasteStackController_, &PasteStackController::noticeChanged, this, applyNotice);
    applyNotice();
}

std::string LauncherViewModel::pasteStackStatus() const {
    const PasteStackSnapshot& stack = pasteStackSnapshot();
    const std::string mode = stack.collectionMode.isCollecting() ? "Stack Mode collecting." : "Stack Mode stopped.";
    const std::string progress = std::to_string(stack.nextIndex) + " of " + std::to_string(stack.count());
    if (stack.isEmpty()) return "Empty. " + mode;
    if (stack.isComplete()) return "Complete, " + progress + ". " + mode;
    return progress + " pasted, " + std::to_string(stack.remainingCount()) + " remaining. " + mode;
}

std::optional<std::size_t> LauncherViewModel::selectedStackIndex() const {
    return indexOf(pasteStackSnapshot().entries, selectedPasteStackEntryID_, &PasteStackEntry::id);
}

void LauncherViewModel::selectStackEntryAt(std::size_t index) {
    const auto& entries = pasteStackSnapshot().entries;
    selectedPasteStackEntryID_.reset();
    if (!entries.empty()) selectedPasteStackEntryID_ = entries[std::min(index, entries.size() - 1)].id;
    emit changed();
}

void LauncherViewModel::togglePasteStackPanel() {
    if (!toggleDrawer(Drawer::pasteStack)) return;
    selectStackEntryAt(pasteStackSnapshot().isComplete() ? 0 : pasteStackSnapshot().nextIndex);
    operations_.announce(pasteStackStatus());
}

void LauncherViewModel::addSelectionToStack() {
    const Clip clip = selectedItem();
    if (!clip) return emit nothingSelected();
    {
        // The launcher's notice says the same, and how to paste.
        const QScopedValueRollback quiet(isAddingToStack_, true);
        const std::size_t count = pasteStackController_.add(clip);
        qCDebug(launcherLog, "Added a clip to the Paste Stack, which holds %zu.", count);
    }
    setNotice({LauncherNotice::Kind::addedToStack, pasteStackSnapshot().remainingCount(),
               operations_.pasteNextShortcutDescription()});
}

void LauncherViewModel::selectStackEntry(const Uuid& id) {
    if (const auto index = indexOf(pasteStackSnapshot().entries, id, &PasteStackEntry::id)) selectStackEntryAt(*index);
}

void LauncherViewModel::moveStackSelection(int offset) {
    const auto start = static_cast<int>(selectedStackIndex().value_or(pasteStackSnapshot().nextIndex));
    selectStackEntryAt(static_cast<std::size_t>(std::max(start + offset, 0)));
}

void LauncherViewModel::moveStackEntry(MoveDirection direction) {
    const auto id = selectedPasteStackEntryID_;
    if (id && pasteStackController_.move(*id, direction)) announceMove(direction);
}

void LauncherViewModel::moveStackEntryBefore(Uuid id, Uuid target) {
    if (!pasteStackController_.moveBefore(id, target)) return;
    selectStackEntry(id);
    operations_.announce("Paste Stack reordered");
}

void LauncherViewModel::removeSelectedStackEntry() {
    const auto index = selectedStackIndex();
    if (!index || !pasteStackController_.remove(*selectedPasteStackEntryID_)) return;
    selectStackEntryAt(*index);
    operations_.announce("Removed from Paste Stack");
}

void LauncherViewModel::restartStack() {
    pasteStackController_.restart();
    selectStackEntryAt(0);
    operations_.announce("Paste Stack restarted");
}

void LauncherViewModel::clearStack() {
    pasteStackController_.clear();
    operations_.announce("Paste Stack cleared");
}

}  // namespace vorrel

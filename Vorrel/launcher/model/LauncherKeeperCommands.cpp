#include <limits>

#include "VerazAda/model/ClipSearch.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

constexpr auto notSavedMessage = "Could not save this Keeper.";

std::string keeperErrorMessage(KeeperValidationError error) {
    switch (error) {
    case KeeperValidationError::nameTooLong: return "Keeper names can contain at most 120 characters.";
    case KeeperValidationError::textEmpty: return "A Keeper cannot have empty text.";
    case KeeperValidationError::textTooLarge: return "Keeper text must stay under 256 KB.";
    case KeeperValidationError::unsupportedTextEdit:
        return "Image and file Keepers can be named but not edited as text.";
    default: return notSavedMessage;
    }
}

}  // namespace

void LauncherViewModel::togglePinSelected() {
    const Clip clip = selectedItem();
    if (!clip) return;
    operations_.togglePin(clip);
    replaceClip(share(clip->settingPinned(!clip->isPinned)));
    emit changed();
}

void LauncherViewModel::replaceClip(const Clip& clip) {
    editClips([&](const Clip& other) { return other->id == clip->id ? clip : other; });
    runSearch();
}

void LauncherViewModel::presentKeeperEditor() {
    const Clip clip = selectedItem();
    if (!clip || !clip->isPinned) return;
    closePopovers();
    keeperEditorError_.reset();
    editedKeeper_ = clip;
    emit changed();
}

void LauncherViewModel::saveKeeper(std::optional<std::string> name, std::optional<std::string> text) {
    if (!editedKeeper_) return;
    if (text == editedKeeper_->plainText) text.reset();
    try {
        const Clip edited = share(editedKeeper_->editingKeeper(name, text));
        operations_.updateKeeper(edited->id, std::move(name), std::move(text),
                                 guarded([this, edited](bool isStored) { finishKeeperEdit(edited, isStored); }));
    } catch (const Error<KeeperValidationError>& error) {
        showKeeperEditorError(keeperErrorMessage(error.code()));
    }
}

void LauncherViewModel::finishKeeperEdit(const Clip& edited, bool isStored) {
    if (isStored) replaceClip(edited);
    // The editor may have been closed since, or opened on another Keeper.
    if (editedKeeper_ && editedKeeper_->id == edited->id) {
        if (!isStored) return showKeeperEditorError(notSavedMessage);
        closeSheet();
        selectItem(edited->id);
    }
    emit changed();
}

void LauncherViewModel::showKeeperEditorError(std::string message) {
    keeperEditorError_ = message;
    emit changed();
    operations_.announce(message);
}

// The order is stored for all Keepers at once, and most of them may be older than the resident clips.
void LauncherViewModel::moveKeeper(MoveDirection direction) {
    const Clip clip = selectedItem();
    if (!clip || scope_ != LauncherScope::keepers) return;
    const auto move = [this, id = clip->id, direction](const Clips& keepers) {
        moveKeeperWithin(keepers, id, direction);
    };
    const SearchQuery allKeepers{.keepersOnly = true};
    if (!operations_.search) return move(ClipSearch::filterByQuery(residentItems_, allKeepers));
    operations_.search(allKeepers, std::numeric_limits<int>::max(), guarded(move));
}

void LauncherViewModel::moveKeeperWithin(const Clips& keepers, const Uuid& id, MoveDirection direction) {
    std::vector<Uuid> order;
    for (const Clip& keeper : keepers) order.push_back(keeper->id);
    const auto index = indexOf(order, id);
    const bool isUp = direction == MoveDirection::up;
    if (!index || *index == (isUp ? 0 : order.size() - 1)) return;
    std::swap(order[*index], order[isUp ? *index - 1 : *index + 1]);

    operations_.reorderKeepers(
        order, guarded([this, order, id](bool isStored) {
            if (!isStored) return;
            editClips([&](const Clip& clip) {
                const auto position = indexOf(order, clip->id);
                return position ? share(clip->settingKeeperOrder(static_cast<std::int64_t>(*position))) : clip;
            });
            runSearch();
            selectItem(id);
        }));
}

}  // namespace vorrel

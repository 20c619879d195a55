#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "base/Ranges.h"

namespace vorrel {

void LauncherViewModel::deleteSelected() {
    const Clip clip = selectedItem();
    if (!clip) return;
    const std::size_t index = indexOf(residentItems_, clip->id, &ClipboardItem::id).value_or(0);
    recoverableDeletion_ = Deletion{clip, index, operations_.deleteClip(clip)};
    editClips([&](const Clip& other) { return other->id == clip->id ? nullptr : other; });
    // An answer that is already on its way would list the clip again.
    if (isSearching_) runSearch();
    setNotice(LauncherNotice::Kind::deleted);
}

void LauncherViewModel::undoDelete() {
    if (!recoverableDeletion_) return;
    const auto [clip, index, restore] = *std::exchange(recoverableDeletion_, std::nullopt);
    restore();
    const auto position = static_cast<std::ptrdiff_t>(std::min(index, residentItems_.size()));
    residentItems_.insert(residentItems_.begin() + position, clip);
    filterResidentItems();
    selectItem(clip->id);
    // A narrowed list also shows matches from beyond the resident clips.
    if (makeSearchQuery() != SearchQuery{}) runSearch();
    dismissNotice();
}

void LauncherViewModel::plateSelectedImage() {
    const Clip clip = selectedItem();
    if (!clip || clip->kind != ClipboardItemKind::image) return;
    const auto announceOutcome = guarded([this](bool isPlated) {
        operations_.announce(isPlated ? "Backdrop added. The framed image is on your clipboard."
                                      : "The backdrop could not be added.");
    });
    const auto plate = [this, announceOutcome](std::optional<Bytes> image) {
        if (!image) return announceOutcome(false);
        operations_.plateImageData(std::move(*image), announceOutcome);
    };
    operations_.fetchImageData(clip, guarded(plate));
}

}  // namespace vorrel

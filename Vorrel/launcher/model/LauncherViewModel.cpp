#include "Vorrel/launcher/model/LauncherViewModel.h"

#include "Vorrel/ui/KeyNames.h"

namespace vorrel {

LauncherViewModel::LauncherViewModel(Clips items, LauncherOperations operations,
                                     PasteStackController& pasteStackController,
                                     ContextPackController& contextPackController)
    : operations_(std::move(operations)),
      pasteStackController_(pasteStackController),
      contextPackController_(contextPackController),
      residentItems_(std::move(items)),
      availableSources_(sourceOptions(residentItems_)) {
    searchTimer_.setSingleShot(true);
    searchTimer_.setTimerType(Qt::PreciseTimer);
    searchTimer_.callOnTimeout(this, [this] { runSearch(true); });
    setItems(residentItems_);
    bindPasteStack();
    bindContextPack();
}

void LauncherViewModel::prepareForPresentation(Clips items, bool isCapturePaused) {
    cancelSearch();
    closeSheet();
    closePopovers();
    drawer_ = Drawer::none;
    selectedPasteStackEntryID_.reset();
    selectedContextPackEntryID_.reset();
    recoverableDeletion_.reset();
    isPasteRequestInFlight_ = false;

    query_.clear();
    keepsFirstRow_ = false;
    filters_ = {};
    scope_ = LauncherScope::history;
    residentItems_ = std::move(items);
    availableSources_ = sourceOptions(residentItems_);
    setItems(residentItems_);
    launcherState_.selectFirst();

    isVisible_ = true;
    isCapturePaused_ = isCapturePaused;
    notice_.reset();
    refreshAccessibilityNotice();
    emit changed();
    emit searchFocusRequested();
}

void LauncherViewModel::didHide() {
    cancelSearch();
    closeSheet();
    closePopovers();
    isVisible_ = false;
    emit changed();
}

void LauncherViewModel::closePanel() {
    didHide();
    emit closeRequested();
}

void LauncherViewModel::setNotice(LauncherNotice notice) {
    const bool offersUndo = notice.kind == LauncherNotice::Kind::deleted && canUndoDelete();
    const std::string spoken =
        notice.message() + (offersUndo ? " Press " + KeyNames::commandShortcut("Z") + " to undo." : "");
    notice_ = std::move(notice);
    emit changed();
    operations_.announce(spoken);
}

void LauncherViewModel::dismissNotice() {
    notice_.reset();
    emit changed();
}

void LauncherViewModel::togglePreview() {
    if (!selectedItem()) return;
    isActionMenuPresented_ = false;
    previewItem_ = selectedItem();
    emit changed();
}

void LauncherViewModel::toggleActionMenu() {
    if (!selectedItem()) return;
    previewItem_ = nullptr;
    isActionMenuPresented_ = !isActionMenuPresented_;
    emit changed();
}

void LauncherViewModel::closePopovers() {
    previewItem_ = nullptr;
    isActionMenuPresented_ = false;
}

void LauncherViewModel::dismissPopovers() {
    closePopovers();
    emit changed();
}

void LauncherViewModel::closeSheet() {
    editedKeeper_ = nullptr;
    keeperEditorError_.reset();
    safePasteReview_.reset();
    ++safePasteGeneration_;
}

void LauncherViewModel::dismissSheet() {
    closeSheet();
    emit changed();
}

bool LauncherViewModel::toggleDrawer(Drawer drawer) {
    if (drawer_ == drawer) {
        closeDrawer();
        return false;
    }
    closePopovers();
    drawer_ = drawer;
    emit changed();
    return true;
}

// Said before the list that comes back names its selected clip.
void LauncherViewModel::closeDrawer() {
    const Drawer closed = std::exchange(drawer_, Drawer::none);
    operations_.announce(closed == Drawer::pasteStack ? "Paste Stack closed" : "Context Pack closed");
    emit changed();
}

void LauncherViewModel::announceMove(MoveDirection direction) {
    operations_.announce(direction == MoveDirection::up ? "Moved up" : "Moved down");
}

void LauncherViewModel::handleEscape() {
    if (drawer_ != Drawer::none) {
        closeDrawer();
    } else if (previewItem_ || isActionMenuPresented_) {
        dismissPopovers();
    } else {
        closePanel();
    }
}

}  // namespace vorrel

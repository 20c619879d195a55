#pragma once

#include <QObject>
#include <QTimer>

#include "VerazAda/history/LauncherState.h"
#include "Vorrel/launcher/model/LauncherFilters.h"
#include "Vorrel/launcher/model/LauncherNotice.h"
#include "Vorrel/launcher/model/LauncherOperations.h"
#include "Vorrel/launcher/model/SafePasteReviewPresentation.h"
#include "Vorrel/paste_tools/ContextPackController.h"
#include "Vorrel/paste_tools/PasteStackController.h"

namespace vorrel {

/// Everything the launcher shows, and every command its keys and controls can give. Main thread only.
///
/// A command that finds nothing to act on does nothing. Commands named "…Selected" or "…Selection" act on the selected
/// clip, so a row selects itself first. Each section below has a source file of its own.
class LauncherViewModel : public QObject {
    Q_OBJECT

public:
    static constexpr int searchLimit = 50;
    static constexpr std::chrono::milliseconds searchDebounce{60};

    /// The controllers must outlive the view model.
    LauncherViewModel(Clips items, LauncherOperations operations, PasteStackController& pasteStackController,
                      ContextPackController& contextPackController);

    // Showing and hiding

    /// Starts afresh on `items`, the newest clips. Only the Paste Stack and the Context Pack carry over.
    void prepareForPresentation(Clips items, bool isCapturePaused);
    /// Drops the work under way and closes every popover and sheet.
    void didHide();
    /// Has the panel hide.
    void closePanel();
    bool isVisible() const { return isVisible_; }
    bool isCapturePaused() const { return isCapturePaused_; }

    const std::optional<LauncherNotice>& notice() const { return notice_; }
    void dismissNotice();

    /// The clip whose preview is open, or null. The preview and the action menu are never open together.
    const Clip& previewItem() const { return previewItem_; }
    bool isActionMenuPresented() const { return isActionMenuPresented_; }
    /// Opens the preview, or moves it to the selected clip.
    void togglePreview();
    void toggleActionMenu();
    void dismissPopovers();
    /// A sheet is the Safe Paste review or the Keeper editor. Dismissing it cancels it.
    bool isSheetPresented() const { return safePasteReview_ || editedKeeper_; }
    void dismissSheet();
    /// Closes the open drawer or popover, or else the launcher.
    void handleEscape();

    // The list and the search

    const Clips& visibleItems() const { return launcherState_.visibleItems(); }
    Clip selectedItem() const { return launcherState_.selectedItem(); }
    std::optional<Uuid> selectedItemID() const;
    /// These three are the user's choice, which the selection follows from then on as the list changes.
    void selectItem(const Uuid& id);
    /// Both wrap around.
    void selectNext();
    void selectPrevious();

    const std::string& query() const { return query_; }
    /// Filters the loaded clips at once, and searches the whole history when the typing pauses. Selects the first clip,
    /// and keeps the first selected as the history's better matches arrive, until the user chooses another.
    void setQuery(std::string query);
    /// Whether the history's answer is still to come.
    bool isSearching() const { return isSearching_; }

    // Scope and filters

    LauncherScope scope() const { return scope_; }
    void setScope(LauncherScope scope);
    void toggleScope();

    const std::set<ClipboardItemKind>& selectedKinds() const { return filters_.kinds; }
    const std::optional<std::string>& selectedSourceBundleIdentifier() const { return filters_.sourceBundleIdentifier; }
    LauncherDateFilter dateFilter() const { return filters_.date; }
    const std::vector<LauncherSourceOption>& availableSources() const { return availableSources_; }
    std::optional<std::string> selectedSourceName() const;
    bool hasActiveFilters() const { return filters_ != LauncherFilters{}; }
    /// "JSON, Text, Today", or "No filters".
    std::string filterSummary() const;

    void toggleKind(ClipboardItemKind kind);
    void setSource(std::optional<std::string> bundleIdentifier);
    void setDateFilter(LauncherDateFilter filter);
    void clearFilters();
    void focusFilters();

    // Pasting and copying. Once a paste is accepted, others are dropped until it fails or the launcher opens again.

    void pasteSelected();
    void pastePlainTextSelected();
    void pasteSelectedTransformed(ClipTransform transform);
    /// Selects and pastes the visible clip with this number, from 1 to 9.
    void quickPaste(int number);
    /// Leaves the launcher open.
    void copySelected();

    /// Explains a paste keystroke that was not delivered; the panel then shows itself again.
    void showPasteFallback(PasteDeliveryResult result);
    void refreshAccessibilityNotice();
    /// Closes the launcher and asks for the permission to send the paste keystroke.
    void enableAccessibility();

    // Deleting and framing clips

    void deleteSelected();
    /// Only the last deletion since the launcher opened can be undone.
    bool canUndoDelete() const { return recoverableDeletion_.has_value(); }
    void undoDelete();
    void plateSelectedImage();

    // Keepers

    void togglePinSelected();
    /// Swaps the selected Keeper with its neighbour among all Keepers. Only in the Keepers scope.
    void moveKeeper(MoveDirection direction);

    /// The Keeper that the editor was opened for, whatever is selected by now; null while the editor is closed.
    const Clip& editedKeeper() const { return editedKeeper_; }
    bool isKeeperEditorPresented() const { return editedKeeper_ != nullptr; }
    const std::optional<std::string>& keeperEditorError() const { return keeperEditorError_; }
    void presentKeeperEditor();
    /// Closes the editor, or sets its error. Pass no text unless it was edited: new text drops the rich text.
    void saveKeeper(std::optional<std::string> name, std::optional<std::string> text);

    // Safe Paste

    const std::optional<SafePasteReviewPresentation>& safePasteReview() const { return safePasteReview_; }
    /// Both paste at once if nothing had to be redacted, and ask for a review otherwise. The first takes text kinds
    /// only.
    void safePasteSelection();
    void safePasteContextPack();
    void pasteReviewedSafePaste();

    // The Paste Stack drawer

    const PasteStackSnapshot& pasteStackSnapshot() const { return pasteStackController_.snapshot(); }
    const std::optional<PasteStackNotice>& pasteStackNotice() const { return pasteStackController_.notice(); }
    bool isPasteStackPresented() const { return drawer_ == Drawer::pasteStack; }
    std::optional<Uuid> selectedPasteStackEntryID() const { return selectedPasteStackEntryID_; }
    /// "1 of 3 pasted, 2 remaining. Stack Mode collecting."
    std::string pasteStackStatus() const;

    void togglePasteStackPanel();
    void addSelectionToStack();
    void selectStackEntry(const Uuid& id);
    /// Stops at both ends.
    void moveStackSelection(int offset);
    void moveStackEntry(MoveDirection direction);
    /// For an entry that was dropped on another.
    void moveStackEntryBefore(Uuid id, Uuid target);
    void removeSelectedStackEntry();
    void restartStack();
    void clearStack();
    void toggleStackCollection() { pasteStackController_.toggleCollection(); }
    void pasteNextFromStack() { operations_.pasteNextFromStack(); }
    void copyCurrentStackItem() { operations_.copyCurrentStackItem(); }

    // The Context Pack drawer

    const ContextPackSnapshot& contextPackSnapshot() const { return contextPackController_.snapshot(); }
    const std::optional<ContextPackNotice>& contextPackNotice() const { return contextPackController_.notice(); }
    bool isContextPackPresented() const { return drawer_ == Drawer::contextPack; }
    /// An entry is known by the `id` of its clip.
    std::optional<Uuid> selectedContextPackEntryID() const { return selectedContextPackEntryID_; }
    /// "2 temporary items, approximately 120 tokens."
    std::string contextPackSummary() const;

    void toggleContextPackPanel();
    void addSelectionToContextPack();
    void selectContextPackEntry(const Uuid& id);
    void moveContextPackEntry(MoveDirection direction);
    void reorderContextPack(Uuid id, std::size_t targetIndex);
    void removeSelectedContextPackEntry();
    /// An instruction that is too long is refused with a notice, and the snapshot keeps the one before.
    void setContextPackInstruction(std::string instruction);
    void clearContextPack();
    void copyContextPack();

signals:
    /// Something above reads differently now. It can come several times for one command, and for no visible change.
    void changed();
    void searchFocusRequested();
    void filterFocusRequested();

    /// For the panel: hide.
    void closeRequested();
    /// For the panel, once it has hidden: a clip is on the clipboard, so paste it into the earlier window.
    void requestedPasteSucceeded();

private:
    enum class Drawer { none, pasteStack, contextPack };

    struct Deletion {
        Clip clip;
        /// Where it stood among the resident clips.
        std::size_t index = 0;
        LauncherOperations::Restore restore;
    };

    /// Wraps a reply so that it is dropped if the view model is gone.
    auto guarded(auto reply) {
        return [alive = QPointer(this), reply = std::move(reply)](auto result) {
            if (alive) reply(std::move(result));
        };
    }

    /// Shows the notice and says it, with the key that undoes a deletion.
    void setNotice(LauncherNotice notice);
    void setNotice(LauncherNotice::Kind kind) { setNotice(LauncherNotice{kind}); }
    void closePopovers();
    void closeSheet();
    /// Whether the drawer is open afterwards.
    bool toggleDrawer(Drawer drawer);

    SearchQuery makeSearchQuery() const;
    void setItems(Clips items);
    void filterResidentItems();
    /// Filters the resident clips and searches the history without delay.
    void refresh();
    /// `answersTyping` for the search that typing started, once the typing paused.
    void runSearch(bool answersTyping = false);
    void cancelSearch();
    /// Replaces each resident and each listed clip by what `edit` makes of it; null removes it.
    void editClips(const std::function<Clip(const Clip&)>& edit);
    void applyFilters();

    bool acceptPasteRequest();
    Reply<PasteResult> pasteReply();
    void pasteReviewedText(std::string text);
    void handlePasteResult(PasteResult result);
    void handleCopyResult(PasteResult result);

    void replaceClip(const Clip& clip);
    void finishKeeperEdit(const Clip& edited, bool isStored);
    void moveKeeperWithin(const Clips& keepers, const Uuid& id, MoveDirection direction);

    void runSafePaste(std::string text, std::string title, std::function<bool()> isSourceCurrent);
    void handleRedaction(std::string title, SafePasteRedactionResult result);

    void announceMove(MoveDirection direction);
    /// Closes the open drawer and says so.
    void closeDrawer();
    void showKeeperEditorError(std::string message);
    void bindPasteStack();
    std::optional<std::size_t> selectedStackIndex() const;
    /// Selects the entry at `index`, the last one if there are fewer, or none in an empty drawer.
    void selectStackEntryAt(std::size_t index);
    void bindContextPack();
    std::optional<std::size_t> selectedContextPackIndex() const;
    void selectContextPackEntryAt(std::size_t index);

    const LauncherOperations operations_;
    PasteStackController& pasteStackController_;
    ContextPackController& contextPackController_;

    bool isVisible_ = false;
    bool isCapturePaused_ = false;
    std::optional<LauncherNotice> notice_;
    Clip previewItem_;
    bool isActionMenuPresented_ = false;
    Drawer drawer_ = Drawer::none;

    /// The clips that the launcher opened with, which it can filter without waiting for the history.
    Clips residentItems_;
    LauncherState launcherState_;
    /// The selection is the first row of what was typed, which nobody chose, rather than a clip to follow. Until the
    /// history's answer comes.
    bool keepsFirstRow_ = false;
    std::string query_;
    LauncherScope scope_ = LauncherScope::history;
    LauncherFilters filters_;
    std::vector<LauncherSourceOption> availableSources_;
    bool isSearching_ = false;
    QTimer searchTimer_;
    /// An answer counts only while its generation is the current one.
    std::uint64_t searchGeneration_ = 0;

    bool isPasteRequestInFlight_ = false;
    std::optional<Deletion> recoverableDeletion_;
    Clip editedKeeper_;
    std::optional<std::string> keeperEditorError_;
    std::optional<SafePasteReviewPresentation> safePasteReview_;
    std::uint64_t safePasteGeneration_ = 0;
    std::optional<Uuid> selectedPasteStackEntryID_;
    std::optional<Uuid> selectedContextPackEntryID_;
};

}  // namespace vorrel

#include "Vorrel/launcher/views/ClipList.h"

#include <QMouseEvent>

#include "VerazAda/text/Text.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/launcher/views/ClipActionCommands.h"
#include "Vorrel/launcher/views/ClipPreviewPopover.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Popover.h"

namespace vorrel {
namespace {

constexpr int widthForMetadata = 500;
constexpr int quickPasteRows = 9;

}  // namespace

ClipList::ClipList(LauncherViewModel& viewModel) : RowList(ClipRowView::height), viewModel_(viewModel) {
    setAccessibleName("Clips");
}

void ClipList::refresh() {
    clips_ = viewModel_.visibleItems();
    std::vector<Uuid> ids;
    for (const Clip& clip : clips_) ids.push_back(clip->id);
    showRows(ids, viewModel_.selectedItemID());

    refreshPreview();
    refreshActionMenu();
    // A request without a row to show it at would swallow the next Escape.
    if ((viewModel_.previewItem() && !preview_) || (viewModel_.isActionMenuPresented() && !actionMenu_)) {
        viewModel_.dismissPopovers();
    }
}

ClipRowView ClipList::makeRow(int row) const {
    const bool isSelected = row == selectedRow();
    return {.item = clips_[row],
            .isSelected = isSelected,
            .showsSecondaryMetadata = width() >= widthForMetadata,
            .quickPasteIndex = row < quickPasteRows ? std::optional(row + 1) : std::nullopt,
            .showsPreviewHint = isSelected && text::trimmed(viewModel_.query()).empty()};
}

RowList::Description ClipList::describeRow(int row) const {
    const std::string enter = KeyNames::key(Qt::Key_Return);
    const std::string hint = enter + " pastes. " + KeyNames::commandShortcut(enter) + " copies. Space previews. " +
                             KeyNames::commandShortcut("P") + " toggles Keeper. Delete removes the clip.";
    return {makeRow(row).accessibilityText(), toQString(hint), toQString("clip.row." + clips_[row]->id.toString())};
}

ui::MenuEntries ClipList::accessibleActions(int row) const {
    return accessibilityCommands(viewModel_, clips_[row]);
}

void ClipList::paintRow(const ui::Canvas& canvas, const QRect& frame, int row) const {
    makeRow(row).paint(canvas, frame);
}

ui::MenuEntries ClipList::contextMenuFor(int row) const {
    ui::MenuEntries entries = actionCommands(viewModel_, clips_[row]);
    for (ui::MenuEntry& entry : entries) entry.key.reset();
    return entries;
}

void ClipList::mousePressEvent(QMouseEvent* event) {
    const auto row = rowAt(event->pos());
    clicked_ = row && event->button() == Qt::LeftButton ? std::optional(clips_[*row]->id) : std::nullopt;
    if (clicked_) viewModel_.selectItem(*clicked_);
}

void ClipList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click may have scrolled another row under the pointer; it is the clicked one that is meant.
    if (event->button() == Qt::LeftButton && clicked_ && clicked_ == viewModel_.selectedItemID())
        viewModel_.pasteSelected();
}

void ClipList::refreshPreview() {
    const Clip& item = viewModel_.previewItem();
    const bool isWanted = item && item->id == viewModel_.selectedItemID();
    const auto wanted = isWanted ? std::optional(item->id) : std::nullopt;
    if (std::exchange(previewed_, wanted) == wanted) return;

    // The preview can't take the focus, which stays where the user types; so the whole of it is said.
    if (preview_) {
        ui::discard(std::exchange(preview_, nullptr));
        if (!wanted) ui::announce("Preview closed.");
    }
    if (!wanted) return;
    auto* popover =
        new ui::Popover(new ClipPreviewPopover(*item, screen()), this, [this] { viewModel_.dismissPopovers(); });
    popover->showBeside(rowFrameOnScreen(*selectedRow()));
    preview_ = popover;
    ui::announce(toUtf8(ClipPreviewPopover::spokenText(*item)));
}

void ClipList::refreshActionMenu() {
    const auto row = selectedRow();
    if (!viewModel_.isActionMenuPresented() || !row) {
        if (actionMenu_) std::exchange(actionMenu_, nullptr)->close();
        return;
    }
    if (actionMenu_) return;

    auto* menu = new ui::Menu(actionCommands(viewModel_, clips_[*row]), this);
    actionMenu_ = menu;
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        if (actionMenu_ != menu) return;
        actionMenu_ = nullptr;
        viewModel_.dismissPopovers();
    });
    const QRect frame = rowFrameOnScreen(*row);
    menu->popup({frame.center().x(), frame.bottom() + 5});
    menu->setActiveAction(menu->actions().front());
}

}  // namespace vorrel

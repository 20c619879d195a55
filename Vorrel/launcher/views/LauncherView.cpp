#include "Vorrel/launcher/views/LauncherView.h"

#include "Vorrel/launcher/views/ClipList.h"
#include "Vorrel/launcher/views/ContextPackView.h"
#include "Vorrel/launcher/views/KeeperEditorView.h"
#include "Vorrel/launcher/views/LauncherFilterBar.h"
#include "Vorrel/launcher/views/LauncherNoticeBar.h"
#include "Vorrel/launcher/views/NativeSearchField.h"
#include "Vorrel/launcher/views/PasteStackView.h"
#include "Vorrel/launcher/views/SafePasteReviewView.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

LauncherView::LauncherView(LauncherViewModel& viewModel, QWidget* parent)
    : QWidget(parent),
      viewModel_(viewModel),
      search_(new NativeSearchField(viewModel)),
      filterBar_(new LauncherFilterBar(viewModel)),
      contentArea_(ui::column(0, {})),
      list_(new ClipList(viewModel)),
      emptyState_(new EmptyState(clipboardEmptyState(viewModel))),
      noticeBar_(new LauncherNoticeBar(viewModel)) {
    setLayout(
        ui::column(0, {search_, ui::divider(), filterBar_, ui::divider(), ui::filling(contentArea_), noticeBar_}));
    // The panel decides the size; nothing in here may push it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    for (QWidget* content : std::initializer_list<QWidget*>{list_, emptyState_}) {
        contentArea_->addWidget(content);
        content->hide();
    }
    connect(&viewModel, &LauncherViewModel::changed, this, &LauncherView::refresh);
    // Nothing changes, so only words can tell why the key did nothing.
    connect(&viewModel, &LauncherViewModel::nothingSelected, this,
            [this] { ui::announceSelection(toUtf8(placeText())); });
    refresh();
    searchField()->setFocus();
}

QWidget* LauncherView::searchField() const {
    return search_->field();
}

const QWidget* LauncherView::openDrawerButton() const {
    return filterBar_->openDrawerButton();
}

QString LauncherView::selectedClipText() const {
    const auto row = list_->isVisibleTo(this) ? list_->selectedRow() : std::nullopt;
    return row ? list_->describeRow(*row).label : QString();
}

QString LauncherView::placeText() const {
    if (emptyState_->isVisibleTo(this)) return emptyState_->accessibleName();
    return selectedClipText();
}

void LauncherView::hideEvent(QHideEvent*) {
    for (QMenu* menu : findChildren<QMenu*>()) menu->close();
    // Said afresh at the next opening.
    spokenClip_.reset();
    spokenEmptyState_.clear();
}

void LauncherView::refresh() {
    // A control that has the focus may be about to go, and typing should then search again.
    const QPointer<QWidget> focused = focusWidget();
    search_->refresh();
    filterBar_->refresh();
    noticeBar_->refresh();
    if (QWidget* content = refreshContent(); content != content_) {
        if (content_) content_->hide();
        content_ = content;
        content_->show();
    }
    if (focused && !(focused->isVisibleTo(this) && focused->isEnabled())) searchField()->setFocus();
    refreshSheet();
    // Last, since it may tell the view model something and so bring us here again.
    list_->refresh();
    sayNewSelection();
}

// Once for each clip selected while the launcher shows, not each time its words change with its age. The focus stays in
// the search field, so that the user can go on typing and hear what they type.
void LauncherView::sayNewSelection() {
    const std::optional<Uuid> selected = list_->isVisibleTo(this) ? viewModel_.selectedItemID() : std::nullopt;
    if (std::exchange(spokenClip_, selected) != selected && selected && isVisible())
        ui::announceSelection(toUtf8(selectedClipText()));
}

QWidget* LauncherView::refreshContent() {
    const auto refreshed = [this]<typename Drawer>(Drawer*& drawer) {
        if (!drawer) contentArea_->addWidget(drawer = new Drawer(viewModel_));
        drawer->refresh();
        return drawer;
    };
    if (viewModel_.isContextPackPresented()) return refreshed(contextPack_);
    if (viewModel_.isPasteStackPresented()) return refreshed(pasteStack_);
    if (!viewModel_.visibleItems().empty()) {
        spokenEmptyState_.clear();
        return list_;
    }
    const EmptyState::Content content = clipboardEmptyState(viewModel_);
    emptyState_->setContent(content);
    // Said once, when the store has answered: its matches may still fill the list. The opening says it itself.
    if (!viewModel_.isSearching() && std::exchange(spokenEmptyState_, content.title) != content.title && isVisible() &&
        viewModel_.isVisible()) {
        ui::announceSelection(toUtf8(emptyState_->accessibleName()));
    }
    return emptyState_;
}

void LauncherView::refreshSheet() {
    const auto& review = viewModel_.safePasteReview();
    const Clip& keeper = viewModel_.editedKeeper();
    std::optional<Uuid> subject;
    if (review || keeper) subject = review ? review->id : keeper->id;
    if (std::exchange(sheetSubject_, subject) == subject) return;

    if (sheet_) ui::discard(std::exchange(sheet_, nullptr));
    ui::Sheet* sheet = nullptr;
    if (review) {
        sheet = new SafePasteReviewView(
            *review, [this] { viewModel_.dismissSheet(); }, [this] { viewModel_.pasteReviewedSafePaste(); }, this);
    } else if (keeper) {
        sheet = new KeeperEditorView(*keeper, viewModel_, this);
    }
    sheet_ = sheet;
    if (sheet) sheet->present();
}

}  // namespace vorrel

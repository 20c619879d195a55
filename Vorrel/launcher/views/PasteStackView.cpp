#include "Vorrel/launcher/views/PasteStackView.h"

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {
namespace {

using Look = ui::Button::Look;

QString statusText(const PasteStackSnapshot& stack) {
    if (stack.isEmpty()) return "Temporary, cleared when the app quits";
    if (stack.isComplete()) return QString("Complete · %1 pasted · Temporary").arg(stack.count());
    return QString("%1 of %2 pasted · Temporary").arg(stack.nextIndex).arg(stack.count());
}

QString rowStatus(const PasteStackSnapshot& stack, std::size_t position) {
    if (position < stack.nextIndex) return "Pasted";
    if (position > stack.nextIndex) return QString("Pending · Position %1").arg(position + 1);
    if (stack.deliveryState == PasteStackDeliveryState::failed) return "Next · Previous attempt failed";
    return stack.deliveryState == PasteStackDeliveryState::delivering ? "Pasting…" : "Next";
}

std::vector<DrawerList::Entry> rows(const PasteStackSnapshot& stack) {
    const QString reorderHint =
        toQString("Use " + KeyNames::shortcut(KeyNames::alternate, "Up") + " or Down to reorder. Delete removes.");
    std::vector<DrawerList::Entry> entries;
    for (const auto& [id, clip] : stack.entries) {
        const std::size_t position = entries.size();
        DrawerList::Entry entry{
            .id = id, .clip = clip, .subtitle = rowStatus(stack, position), .isSettled = position < stack.nextIndex};
        if (entry.isSettled) entry.marker = {"checkmark.circle.fill", Ink::success};
        if (position == stack.nextIndex) entry.marker = {"arrow.right.circle.fill", Ink::accent};
        entry.description = {toQString(clip->preview) + ", " + entry.subtitle,
                             entry.isSettled ? "Already pasted." : reorderHint};
        entries.push_back(std::move(entry));
    }
    return entries;
}

DrawerList::Commands rowCommands(LauncherViewModel& model) {
    return {.select = [&model](const Uuid& id) { model.selectStackEntry(id); },
            .move = [&model](MoveDirection direction) { model.moveStackEntry(direction); },
            .remove = [&model] { model.removeSelectedStackEntry(); },
            .drop =
                [&model](const Uuid& id, std::size_t row) {
                    model.moveStackEntryBefore(id, Uuid(model.pasteStackSnapshot().entries.at(row).id));
                }};
}

}  // namespace

PasteStackView::PasteStackView(LauncherViewModel& viewModel)
    : viewModel_(viewModel),
      status_(new ui::Label({}, ui::caption, Ink::secondary)),
      stackMode_(new ui::Button({}, [this] { viewModel_.toggleStackCollection(); })),
      list_(new DrawerList("Paste Stack", rowCommands(viewModel))),
      emptyState_(new EmptyState({"square.stack.3d.up", "Your Paste Stack is empty.",
                                  toQString("Press " + KeyNames::commandShortcut("S") +
                                            " on a History item, or start Stack Mode and copy in any app.")})),
      notice_(new NoticeLine(ui::caption)),
      remaining_(new ui::Label({}, ui::caption, Ink::secondary)),
      restart_(new ui::Button("Restart", [this] { viewModel_.restartStack(); })),
      clear_(new ui::Button(
          "Clear", [this] { viewModel_.clearStack(); }, Look::destructive)),
      pasteNext_(new ui::Button(
          "Paste Next", [this] { viewModel_.pasteNextFromStack(); }, Look::prominent)) {
    stackMode_->setAccessibleDescription(
        "New admitted clipboard copies are collected for up to ten minutes of inactivity.");
    auto* titles = ui::column(1, {new ui::Label("Paste Stack", ui::headline), status_}, ui::padding(0, 7));
    auto* header = ui::band(46, ui::row(10, {ui::filling(titles), stackMode_->small()}, {16, 0, 12, 0}));
    auto* actions = ui::row(8, {ui::filling(remaining_), restart_->small(), clear_->small(), pasteNext_->small()});
    notice_->setFixedHeight(24);
    auto* footer = ui::group(ui::column(4, {notice_, actions}, {16, 7, 12, 7}));
    footer->setMinimumHeight(44);
    setLayout(
        ui::column(0, {header, ui::divider(), ui::filling(list_), ui::filling(emptyState_), ui::divider(), footer}));
}

void PasteStackView::refresh() {
    const PasteStackSnapshot& stack = viewModel_.pasteStackSnapshot();
    ui::described(this, "Paste Stack", toQString(viewModel_.pasteStackStatus()));
    status_->setText(statusText(stack));
    stackMode_->setTitle(stack.collectionMode.isCollecting() ? "Stop Stack Mode" : "Start Stack Mode");
    list_->setEntries(rows(stack), viewModel_.selectedPasteStackEntryID());
    list_->setVisible(!stack.isEmpty());
    emptyState_->setVisible(stack.isEmpty());
    notice_->setContent(notice());
    remaining_->setText(QString("Paste Next  %1 remaining").arg(stack.remainingCount()));
    restart_->setVisible(stack.nextIndex > 0);
    clear_->setVisible(!stack.isEmpty());
    pasteNext_->setEnabled(stack.remainingCount() > 0);
}

std::optional<NoticeLine::Content> PasteStackView::notice() {
    const auto& notice = viewModel_.pasteStackNotice();
    if (!notice) return std::nullopt;
    ui::MenuEntries remedies;
    if (notice->kind == PasteStackNotice::Kind::failed) {
        remedies = {{"Retry", [this] { viewModel_.pasteNextFromStack(); }},
                    {"Copy Only", [this] { viewModel_.copyCurrentStackItem(); }}};
    } else if (notice->kind == PasteStackNotice::Kind::copiedNeedsAccessibility) {
        remedies = {{"Enable…", [this] { viewModel_.enableAccessibility(); }}};
    }
    return NoticeLine::outcome(!remedies.empty(), notice->message(), remedies);
}

}  // namespace vorrel

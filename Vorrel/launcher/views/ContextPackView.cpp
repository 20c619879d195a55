#include "Vorrel/launcher/views/ContextPackView.h"

#include "Vorrel/launcher/views/ClipDisplay.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

using Look = ui::Button::Look;

constexpr QMargins sides{16, 0, 12, 0};

QString outOf(std::size_t count, std::int64_t limit) {
    return QString("%1 / %2").arg(count).arg(limit);
}

std::vector<DrawerList::Entry> rows(const ContextPackSnapshot& pack) {
    std::vector<DrawerList::Entry> entries;
    for (const auto& [clip] : pack.entries) {
        const QString kind = kindTitle(clip->kind);
        const QString label = QString::number(entries.size() + 1) + ", " + toQString(clip->preview) + ", " + kind;
        entries.push_back(
            {.id = clip->id,
             .clip = clip,
             .subtitle = kind + "  ·  " + sourceName(*clip),
             .description = {.label = label, .identifier = toQString("context.pack.entry." + clip->id.toString())}});
    }
    return entries;
}

DrawerList::Commands rowCommands(LauncherViewModel& model) {
    return {.select = [&model](const Uuid& id) { model.selectContextPackEntry(id); },
            .move = [&model](MoveDirection direction) { model.moveContextPackEntry(direction); },
            .remove = [&model] { model.removeSelectedContextPackEntry(); },
            .drop = [&model](const Uuid& id, std::size_t row) { model.reorderContextPack(id, row); }};
}

std::optional<NoticeLine::Content> contentFor(std::optional<ContextPackNotice> notice) {
    if (!notice) return std::nullopt;
    using enum ContextPackNotice::Kind;
    const bool isRefusal =
        contains(std::array{entryLimitReached, renderedSizeLimitReached, instructionLimitReached}, notice->kind);
    return NoticeLine::outcome(isRefusal, notice->message());
}

}  // namespace

ContextPackView::ContextPackView(LauncherViewModel& viewModel)
    : viewModel_(viewModel),
      count_(new ui::Label({}, ui::caption, Ink::secondary)),
      instruction_(
          new ui::TextField("Optional instruction, such as diagnose this build failure", ui::TextField::Look::bare)),
      instructionBytes_(new ui::Label({}, ui::caption, Ink::tertiary)),
      list_(new DrawerList("Context Pack", rowCommands(viewModel))),
      emptyState_(new EmptyState(
          {"curlybraces.square", "Build context without tab hopping.",
           toQString("Select clips and press " + KeyNames::commandShortcut("Shift+S") +
                     ". Code, errors, links, file paths, and image metadata stay in the order you choose.")})),
      notice_(new NoticeLine(ui::caption)),
      summary_(new ui::Label({}, ui::caption, Ink::secondary)) {
    setLayout(ui::column(0, {header(), ui::divider(), instructionRow(), ui::divider(), ui::filling(list_),
                             ui::filling(emptyState_), ui::divider(), footer()}));
}

void ContextPackView::refresh() {
    const ContextPackSnapshot& pack = viewModel_.contextPackSnapshot();
    ui::described(this, "Context Pack", toQString(viewModel_.contextPackSummary()), "context.pack.drawer");
    count_->setText(outOf(pack.count(), ContextPack::defaultEntryLimit));
    instruction_->showText(toQString(pack.instruction));
    instructionBytes_->setText(outOf(pack.instruction.size(), ContextPack::defaultInstructionByteLimit));
    list_->setEntries(rows(pack), viewModel_.selectedContextPackEntryID());
    list_->setVisible(!pack.isEmpty());
    emptyState_->setVisible(pack.isEmpty());
    notice_->setContent(contentFor(viewModel_.contextPackNotice()));
    summary_->setText(toQString(formatByteCount(pack.renderedByteCount) + "  ·  ~" +
                                std::to_string(pack.approximateTokenCount) + " tokens"));
    actions_->setEnabled(!pack.isEmpty());
}

QWidget* ContextPackView::header() {
    auto* titles =
        ui::column(1,
                   {new ui::Label("Context Pack", ui::headline),
                    new ui::Label("Temporary builder context, cleared when Vorrel quits", ui::caption, Ink::secondary)},
                   ui::padding(0, 7));
    count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return ui::band(
        46, ui::row(10, {new ui::SymbolView("shippingbox.fill", 14, Ink::accent), ui::filling(titles), count_}, sides));
}

QWidget* ContextPackView::instructionRow() {
    ui::described(instruction_, "Context Pack instruction", {}, "context.pack.instruction");
    connect(instruction_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (std::string typed = toUtf8(text); typed != viewModel_.contextPackSnapshot().instruction) {
            viewModel_.setContextPackInstruction(std::move(typed));
            // A refusal may change nothing else, and the field must not keep what the pack lacks.
            refresh();
        }
    });
    return ui::band(
        52, ui::row(8, {new ui::SymbolView("text.bubble", 14), ui::filling(instruction_), instructionBytes_}, sides));
}

QWidget* ContextPackView::footer() {
    auto* clear = new ui::Button(
        "Clear", [this] { viewModel_.clearContextPack(); }, Look::destructive);
    auto* copy = new ui::Button("Copy", [this] { viewModel_.copyContextPack(); });
    auto* safePaste = new ui::Button(
        "Safe Paste", [this] { viewModel_.safePasteContextPack(); }, Look::prominent);
    safePaste->setObjectName("context.pack.safePaste");
    actions_ = ui::group(ui::row(8, {clear->small(), copy->small(), safePaste->small()}));
    notice_->setFixedHeight(28);

    auto* footer = ui::group(ui::column(6, {notice_, ui::band(30, ui::row(10, {ui::filling(summary_), actions_}))},
                                        sides + ui::padding(0, 7)));
    footer->setMinimumHeight(58);
    return footer;
}

}  // namespace vorrel

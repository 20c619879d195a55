#include "Vorrel/launcher/views/LauncherFilterBar.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/launcher/views/LauncherFilterMenus.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {
namespace {

constexpr int spacing = 6;
constexpr int compactSpacing = 2;
constexpr int sidePadding = 10;
constexpr int scopeWidth = 150;

ui::Button* barButton(const QString& title, std::function<void()> action) {
    return (new ui::Button(title, std::move(action), ui::Button::Look::borderless))->small();
}

ui::Button* menuButton(ui::Symbol symbol, LauncherViewModel& viewModel,
                       ui::MenuEntries (*entries)(LauncherViewModel&)) {
    ui::Button* button = barButton({}, {})->opening([&viewModel, entries] { return entries(viewModel); });
    button->setSymbol(symbol);
    return button;
}

ui::SegmentedControl* scopePicker(LauncherViewModel& viewModel) {
    QStringList titles;
    for (const LauncherScope scope : allLauncherScopes) titles << toQString(title(scope));
    auto* picker =
        new ui::SegmentedControl(titles, [&viewModel](int index) { viewModel.setScope(allLauncherScopes.at(index)); });
    picker->setFixedWidth(scopeWidth);
    return picker;
}

QString counted(const QString& title, std::size_t count) {
    return count == 0 ? title : title + ' ' + QString::number(count);
}

}  // namespace

LauncherFilterBar::LauncherFilterBar(LauncherViewModel& viewModel)
    : viewModel_(viewModel),
      scope_(scopePicker(viewModel)),
      pack_(barButton({}, [&viewModel] { viewModel.toggleContextPackPanel(); })),
      stack_(barButton({}, [&viewModel] { viewModel.togglePasteStackPanel(); })),
      kinds_(menuButton("doc.text.magnifyingglass", viewModel, kindMenu)),
      application_(menuButton("app", viewModel, applicationMenu)->verbatim()),
      date_(menuButton("calendar", viewModel, dateMenu)),
      filters_(menuButton("line.3.horizontal.decrease", viewModel, combinedFilterMenu)->verbatim()),
      clear_(barButton("Clear", [&viewModel] { viewModel.clearFilters(); })) {
    ui::described(clear_, "Clear clipboard filters");
    setLayout(ui::row(spacing, {scope_, pack_, stack_, kinds_, application_, date_, filters_, ui::Spacer{}, clear_},
                      ui::padding(sidePadding, 0)));
    setFixedHeight(38);
    // The bar adapts to the panel, never the panel to the bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    connect(&viewModel, &LauncherViewModel::filterFocusRequested, this,
            [this] { (kinds_->isHidden() ? filters_ : kinds_)->setFocus(); });
}

void LauncherFilterBar::refresh() {
    ui::described(this, "Clipboard filters", toQString(viewModel_.filterSummary()));
    scope_->setSelected(static_cast<int>(viewModel_.scope()));
    ui::described(scope_, "Clipboard scope",
                  toQString(title(viewModel_.scope())) + ". Press Tab to switch between History and Keepers.");
    refreshDrawerButtons();
    refreshFilterButtons();
    chooseLayout();
}

const QWidget* LauncherFilterBar::openDrawerButton() const {
    if (viewModel_.isContextPackPresented()) return pack_;
    return viewModel_.isPasteStackPresented() ? stack_ : nullptr;
}

void LauncherFilterBar::resizeEvent(QResizeEvent*) {
    chooseLayout();
}

void LauncherFilterBar::refreshDrawerButtons() {
    const ContextPackSnapshot& pack = viewModel_.contextPackSnapshot();
    pack_->setTitle(counted("Pack", pack.count()));
    pack_->setSymbol(pack.isEmpty() ? ui::Symbol("shippingbox") : "shippingbox.fill");
    pack_->setLit(viewModel_.isContextPackPresented());
    ui::described(pack_, "Context Pack",
                  toQString(viewModel_.contextPackSummary() + " Opens temporary context for AI tools. " +
                            KeyNames::commandShortcut("Shift+S") + " adds the selected clip."),
                  "context.pack.button");

    const PasteStackSnapshot& stack = viewModel_.pasteStackSnapshot();
    stack_->setTitle(counted("Stack", stack.remainingCount()));
    stack_->setSymbol(stack.collectionMode.isCollecting() ? ui::Symbol("square.stack.3d.up.fill")
                                                          : "square.stack.3d.up");
    stack_->setLit(viewModel_.isPasteStackPresented());
    ui::described(stack_, "Paste Stack",
                  toQString(viewModel_.pasteStackStatus() + " Opens the temporary sequential paste queue."));
}

void LauncherFilterBar::refreshFilterButtons() {
    kinds_->setTitle(counted("Type", viewModel_.selectedKinds().size()));
    kinds_->setLit(!viewModel_.selectedKinds().empty());
    application_->setTitle(toQString(viewModel_.selectedSourceName().value_or("App")));
    application_->setLit(viewModel_.selectedSourceBundleIdentifier().has_value());
    application_->setEnabled(!viewModel_.availableSources().empty());
    date_->setTitle(toQString(title(viewModel_.dateFilter())));
    date_->setLit(viewModel_.dateFilter() != LauncherDateFilter::anytime);
    filters_->setTitle(viewModel_.hasActiveFilters() ? toQString(viewModel_.filterSummary()) : "Filters");
    filters_->setLit(viewModel_.hasActiveFilters());
}

void LauncherFilterBar::chooseLayout() {
    const bool canClear = viewModel_.hasActiveFilters();
    // Measured as the wide row draws them.
    for (ui::Button* button : {pack_, stack_}) button->setTight(false);
    int needed = 2 * sidePadding + scopeWidth + (canClear ? spacing + clear_->sizeHint().width() : 0);
    for (const ui::Button* button : {pack_, stack_, kinds_, application_, date_})
        needed += spacing + button->sizeHint().width();

    const bool isWide = needed <= width();
    if (const int wanted = isWide ? spacing : compactSpacing; layout()->spacing() != wanted)
        layout()->setSpacing(wanted);
    // The compact row must hold the drawers' counts and the Filters title even at the narrowest panel.
    for (ui::Button* button : {pack_, stack_, filters_}) button->setTight(!isWide);
    for (ui::Button* button : {kinds_, application_, date_}) button->setVisible(isWide);
    filters_->setVisible(!isWide);
    clear_->setVisible(isWide && canClear);
    // At once, or the row is drawn squeezed by the measurement above.
    layout()->activate();
}

}  // namespace vorrel

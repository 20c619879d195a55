#include "Vorrel/menu_bar/onboarding/OnboardingDemoCanvas.h"

#include <QBoxLayout>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {
namespace {

enum class DemoRowState { plain, selected, protected_, captured, quickPaste };

struct DemoRow {
    ui::Symbol symbol;
    QString title;
    DemoRowState state = DemoRowState::plain;
};

constexpr Tint primary = Ink::primary;
constexpr Tint white = QColor(255, 255, 255);

std::array<DemoRow, 3> rowsFor(OnboardingStep step, std::int64_t capturedCount) {
    std::array<DemoRow, 3> rows{{{"doc.text", "Meeting notes for Tuesday"},
                                 {"link", "https://vorrel.example"},
                                 {"chevron.left.forwardslash.chevron.right", "let clips = history.search(…)"}}};
    switch (step) {
    case OnboardingStep::privacy:
        rows[2] = {"checkmark.shield.fill", "•••• secret stays out ••••", DemoRowState::protected_};
        break;
    case OnboardingStep::accessibility: rows[0].state = DemoRowState::selected; break;
    case OnboardingStep::shortcut: break;
    case OnboardingStep::workflows: rows[0] = {"pin.fill", rows[0].title, DemoRowState::quickPaste}; break;
    case OnboardingStep::firstWin:
        for (DemoRow& row : rows) {
            if (capturedCount-- > 0) row.state = DemoRowState::captured;
        }
        break;
    }
    return rows;
}

QWidget* strip(int height, Tint fill, const std::vector<ui::LayoutItem>& items) {
    auto* card = new ui::Card(ui::row(9, items, ui::padding(10, 0)), 8, fill, VorrelTheme::clear);
    card->setFixedHeight(height);
    return card;
}

QWidget* clipRow(const DemoRow& row) {
    Tint icon = Ink::secondary;
    QWidget* trailing = nullptr;
    switch (row.state) {
    case DemoRowState::plain: break;
    case DemoRowState::selected:
        icon = white;
        trailing = new ui::SymbolView("return", 12, white.opacity(0.85F));
        break;
    case DemoRowState::protected_: icon = VorrelTheme::success; break;
    case DemoRowState::captured:
        trailing = new ui::SymbolView("checkmark.circle.fill", 12, VorrelTheme::success);
        break;
    case DemoRowState::quickPaste:
        icon = VorrelTheme::accentCoral;
        trailing = ui::keycap(toQString(KeyNames::commandShortcut("1")), ui::caption.medium().monospaced(), icon);
        break;
    }
    const bool isSelected = row.state == DemoRowState::selected;
    std::vector<ui::LayoutItem> items{new ui::SymbolView(row.symbol, 12, icon),
                                      ui::filling(new ui::Label(row.title, ui::body, isSelected ? white : primary))};
    if (trailing) items.emplace_back(trailing);
    return strip(32, isSelected ? VorrelTheme::accent : primary.opacity(0.035F), items);
}

QLayout* keycapLine(const HotkeyCombination& shortcut) {
    std::vector<ui::LayoutItem> items{ui::Spacer{}};
    for (const std::string& name : shortcut.keyNames()) {
        auto* label = new ui::Label(toQString(name), ui::body.medium());
        label->setAlignment(Qt::AlignCenter);
        auto* cap = new ui::Card(ui::row(0, {label}, ui::padding(8, 0)), 6, primary.opacity(0.07F));
        cap->setObjectName("onboarding.keycap");
        cap->setFixedSize(std::max(26, cap->sizeHint().width()), 26);
        items.emplace_back(cap);
    }
    items.emplace_back(ui::Spacer{});
    return ui::row(4, items, {0, 6, 0, 0});
}

QWidget* pasteStackStrip(const HotkeyCombination& pasteNext) {
    const QColor violet = VorrelTheme::legible(VorrelTheme::accentViolet, VorrelTheme::palette(Appearance::dark));
    auto* hint = new ui::Label(toQString(pasteNext.displayString() + " pastes next"), ui::caption, Ink::secondary);
    return strip(30, Tint(VorrelTheme::accentViolet).opacity(0.16F),
                 {new ui::SymbolView("square.stack.3d.up.fill", 12, violet),
                  new ui::Label("Paste Stack · 2 queued", ui::callout.medium()),
                  ui::filling(hint->wrapped(Qt::AlignRight | Qt::AlignVCenter))});
}

}  // namespace

OnboardingDemoCanvas::OnboardingDemoCanvas(OnboardingStep step, const HotkeyCombination& openShortcut,
                                           const HotkeyCombination& pasteNextShortcut, std::int64_t capturedCount) {
    std::vector<ui::LayoutItem> items{
        strip(30, primary.opacity(0.05F),
              {new ui::SymbolView("magnifyingglass", 12, Ink::tertiary),
               ui::filling(new ui::Label("Search your clipboard", ui::callout, Ink::tertiary))})};
    for (const DemoRow& row : rowsFor(step, capturedCount)) items.emplace_back(clipRow(row));
    if (step == OnboardingStep::shortcut) items.emplace_back(keycapLine(openShortcut));
    if (step == OnboardingStep::workflows) items.emplace_back(pasteStackStrip(pasteNextShortcut));
    QBoxLayout* content = ui::column(8, items, {16, 16, 16, 0});
    content->addStretch();
    setLayout(ui::row(0, {new ui::Card(content, 14, Ink::window, primary.opacity(0.08F))}));
    setFixedSize(420, 220);
    // Its clips and keycaps are examples; read out, they would pass for real ones.
    ui::hideFromAccessibility(*this);
}

}  // namespace vorrel

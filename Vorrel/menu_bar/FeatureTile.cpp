#include "Vorrel/menu_bar/FeatureTile.h"

#include <QBoxLayout>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/SymbolChip.h"

namespace vorrel {

FeatureTile::FeatureTile(std::function<void()> action)
    : CardButton(std::move(action), 14),
      chip_(new ui::SymbolChip(26, "app", Ink::secondary)),
      title_(new ui::Label({}, ui::headline)),
      line_((new ui::Label({}, ui::caption, Ink::secondary))->wrapped(Qt::AlignLeft | Qt::AlignTop)) {
    setLayout(ui::column(8, {ui::row(8, {chip_, ui::filling(title_)}), ui::filling(line_)}, {12, 12, 8, 12}));
}

void FeatureTile::setContent(const Content& content) {
    const Tint tint = content.chipTint;
    chip_->setSymbol(content.chipSymbol, tint, content.lit);
    title_->setText(content.title);
    line_->setText(content.line);
    setGround(content.lit ? std::optional(Ground{tint.opacity(0.1F), tint.opacity(0.35F)}) : std::nullopt);
    ui::described(this, content.accessibleName);
}

}  // namespace vorrel

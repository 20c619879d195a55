#include "Vorrel/ui/SymbolChip.h"

#include <QPainter>

#include "Vorrel/ui/Canvas.h"

namespace vorrel::ui {

SymbolChip::SymbolChip(int side, Symbol symbol, Tint tint) : symbol_(symbol), tint_(tint) {
    setFixedSize(side, side);
}

void SymbolChip::setSymbol(Symbol symbol, Tint tint, bool isLit) {
    symbol_ = symbol;
    tint_ = tint;
    isLit_ = isLit;
    update();
}

void SymbolChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Canvas canvas(painter, palette());
    canvas.box(rect(), width() * 0.29, tint_.opacity(isLit_ ? 0.28F : 0.16F));
    canvas.symbol(rect(), symbol_, width() * 0.48, VorrelTheme::legible(tint_.in(palette()), palette()));
}

}  // namespace vorrel::ui

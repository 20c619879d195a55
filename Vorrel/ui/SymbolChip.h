#pragma once

#include <QWidget>

#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel::ui {

/// A symbol on a small square of its own colour. It is decoration: the text beside it says what it means.
class SymbolChip : public QWidget {
public:
    SymbolChip(int side, Symbol symbol, Tint tint);

    void setSymbol(Symbol symbol, Tint tint, bool isLit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol symbol_;
    Tint tint_;
    bool isLit_ = false;
};

}  // namespace vorrel::ui

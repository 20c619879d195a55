#pragma once

#include "Vorrel/menu_bar/CardButton.h"
#include "Vorrel/ui/Symbol.h"

namespace vorrel {

namespace ui {
class Label;
class SymbolChip;
}  // namespace ui

/// One feature in the command center: its state, its shortcut, and a click to use it.
class FeatureTile : public CardButton {
public:
    struct Content {
        ui::Symbol chipSymbol;
        Tint chipTint;
        QString title;
        QString line;
        QString accessibleName;
        bool lit = false;
    };

    explicit FeatureTile(std::function<void()> action);

    void setContent(const Content& content);

private:
    ui::SymbolChip* chip_;
    ui::Label* title_;
    ui::Label* line_;
};

}  // namespace vorrel

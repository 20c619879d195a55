#pragma once

#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Label.h"

namespace vorrel {

/// A symbol, a message and the buttons that answer it.
class NoticeLine : public QWidget {
public:
    struct Content {
        ui::Symbol symbol;
        Ink symbolInk;
        QString message;
        /// Only the title and the action of each are used.
        ui::MenuEntries buttons;
    };

    /// A warning, or that all went well.
    static Content outcome(bool isWarning, std::string_view message, ui::MenuEntries buttons = {});

    explicit NoticeLine(ui::TextStyle style);

    /// Without content the line hides.
    void setContent(std::optional<Content> content);

private:
    static constexpr std::size_t maximumButtons = 2;

    ui::SymbolView* symbol_;
    ui::Label* message_;
    std::vector<ui::Button*> buttons_;
    ui::MenuEntries answers_;
};

}  // namespace vorrel

#include "Vorrel/ui/NoticeLine.h"

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

NoticeLine::Content NoticeLine::outcome(bool isWarning, std::string_view message, ui::MenuEntries buttons) {
    if (isWarning) return {"exclamationmark.triangle", Ink::warning, toQString(message), std::move(buttons)};
    return {"checkmark.circle", Ink::secondary, toQString(message), std::move(buttons)};
}

NoticeLine::NoticeLine(ui::TextStyle style)
    : symbol_(new ui::SymbolView("checkmark.circle", style.size + 1)), message_(new ui::Label({}, style)) {
    // It wraps only where the line is given the height for it.
    message_->wrapped()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QBoxLayout* line = ui::row(8, {symbol_, ui::filling(message_)});
    for (std::size_t index = 0; index < maximumButtons; ++index) {
        // A copy of the action runs, since it usually replaces the content that it came from.
        buttons_.push_back(
            (new ui::Button({}, [this, index] { std::function(answers_.at(index).action)(); }))->small());
        line->addWidget(buttons_.back());
    }
    setLayout(line);
}

void NoticeLine::setContent(std::optional<Content> content) {
    if (content) {
        symbol_->setSymbol(content->symbol, content->symbolInk);
        message_->setText(content->message);
        ui::described(this, content->message);
        answers_ = std::move(content->buttons);
        for (std::size_t index = 0; index < maximumButtons; ++index) {
            if (index < answers_.size()) buttons_[index]->setTitle(answers_[index].title);
            buttons_[index]->setVisible(index < answers_.size());
        }
    }
    setVisible(content.has_value());
}

}  // namespace vorrel

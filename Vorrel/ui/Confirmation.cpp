#include "Vorrel/ui/Confirmation.h"

#include <QBoxLayout>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel::ui {

void Confirmation::ask(QWidget* parent, const Question& question, std::function<void()> action) {
    (new Confirmation(parent, question, std::move(action)))->present();
}

Confirmation::Confirmation(QWidget* parent, const Question& question, std::function<void()> action)
    : Sheet(parent, [this] { discard(this); }) {
    constexpr int textWidth = 360;
    setWindowTitle(question.title);
    described(this, question.title, question.message);

    auto* message = (new Label(question.message, body, Ink::secondary))->wrapped();
    message->setFixedSize(textWidth, message->heightForWidth(textWidth));
    auto* decline = new Button("Cancel", [this] { cancel(); });
    const auto agree = [this, action = std::move(action)] {
        discard(this);
        action();
    };
    auto* buttons = row(8, {Spacer{}, decline, new Button(question.actionTitle, agree, Button::Look::destructive)});
    setLayout(column(12, {new Label(question.title, title3.semibold()), message, buttons}, padding(20, 18)));
    decline->setFocus();
}

}  // namespace vorrel::ui

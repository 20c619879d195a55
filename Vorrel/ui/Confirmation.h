#pragma once

#include <functional>

#include "Vorrel/ui/Sheet.h"

namespace vorrel::ui {

/// Asks before something that is hard to take back. Only its button agrees: Enter alone doesn't.
class Confirmation : public Sheet {
public:
    struct Question {
        QString title;
        QString message;
        QString actionTitle;
    };

    /// Opens over `parent`'s window and deletes itself once answered.
    static void ask(QWidget* parent, const Question& question, std::function<void()> action);

private:
    Confirmation(QWidget* parent, const Question& question, std::function<void()> action);

    void confirm() override {}
};

}  // namespace vorrel::ui

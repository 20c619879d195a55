#pragma once

#include <cstdint>
#include <functional>

#include "Vorrel/ui/TextAreas.h"

namespace vorrel::ui {

/// A whole number that counts only once it is finished: on Enter, or when the focus moves on within the window.
/// Escape and an empty field bring the earlier number back.
class NumberField : public TextField {
public:
    /// `commit` hears of each finished number that differs from the one shown before.
    explicit NumberField(std::function<void(std::int64_t)> commit);

    void showValue(std::int64_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finish();

    std::function<void(std::int64_t)> commit_;
    std::int64_t value_ = 0;
};

}  // namespace vorrel::ui

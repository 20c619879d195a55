#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

#include "Vorrel/ui/Theme.h"

namespace vorrel {

/// A button whose face is whatever is laid out on it, on a rounded ground. A click leaves the focus where it is.
class CardButton : public QAbstractButton {
public:
    struct Ground {
        Tint fill;
        Tint border;
    };

    CardButton(std::function<void()> action, double radius);

    /// None for the neutral ground, which answers to the pointer.
    void setGround(std::optional<Ground> ground);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double radius_;
    std::optional<Ground> ground_;
};

}  // namespace vorrel

#pragma once

#include <QButtonGroup>

#include <functional>

#include "Vorrel/ui/Card.h"

namespace vorrel::ui {

/// A choice of one among a few, side by side.
class SegmentedControl : public Card {
public:
    /// `choose` hears of the user's choices, not of `setSelected`.
    SegmentedControl(const QStringList& titles, std::function<void(int)> choose);

    void setSelected(int index);

private:
    QButtonGroup segments_;
};

}  // namespace vorrel::ui

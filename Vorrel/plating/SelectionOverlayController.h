#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "Vorrel/plating/OverlayWindow.h"
#include "Vorrel/support/Hop.h"

namespace vorrel {

/// Lets the user pick a window or an area on any display. Escape and the right button cancel. Main thread only.
class SelectionOverlayController : public QObject {
public:
    /// The desktop is what the user picked from. It is null when the overlay never showed.
    using Completion = Reply<PrecisionSelection, std::shared_ptr<const FrozenDesktop>>;

    SelectionOverlayController();

    /// Freezes the screen and opens the overlay. While a selection is open, another is answered `cancelled` at once.
    void begin(SelectionMode mode, Completion completion);

    /// Closes the overlay and answers a moment later. Does nothing when no selection is open.
    void finish(const PrecisionSelection& selection);

    bool isShowing() const { return !windows_.empty(); }

private:
    void show(std::shared_ptr<const FrozenDesktop> desktop);
    void grabKeyboard();
    void switchMode();

    Completion completion_;
    /// Lives while a selection is open; what was started for an earlier one is dropped with it.
    std::unique_ptr<QObject> session_;
    SelectionMode mode_ = SelectionMode::precision;
    std::shared_ptr<const FrozenDesktop> desktop_;
    std::vector<std::unique_ptr<OverlayWindow>> windows_;
    SerialQueue queue_{"selection"};
};

}  // namespace vorrel

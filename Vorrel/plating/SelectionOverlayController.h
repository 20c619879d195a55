#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "Vorrel/plating/KeyboardPick.h"
#include "Vorrel/plating/OverlayWindow.h"
#include "Vorrel/support/Hop.h"
#include "Vorrel/ui/Accessibility.h"

namespace vorrel {

/// Lets the user pick a window or an area on any display, with the pointer or the keys (KeyboardPick.h); what the keys
/// do and pick is said as they do it. Escape and the right button cancel. Main thread only.
class SelectionOverlayController : public QObject {
public:
    /// The desktop is what the user picked from. It is null when the screen could not be captured.
    using Completion = Reply<PrecisionSelection, std::shared_ptr<const FrozenDesktop>>;

    SelectionOverlayController();

    /// Freezes the screen and opens the overlay. While a selection is open, another is answered `cancelled` at once,
    /// with the open one's desktop.
    void begin(SelectionMode mode, Completion completion);

    /// Closes the overlay and answers a moment later, when a cancel is said. Does nothing when no selection is open.
    void finish(const PrecisionSelection& selection);

    bool isShowing() const { return !windows_.empty(); }

private:
    void show(std::shared_ptr<const FrozenDesktop> desktop);
    void grabKeyboard();
    void switchMode();
    void handleKey(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat);

    Completion completion_;
    /// Lives while a selection is open; what was started for an earlier one is dropped with it.
    std::unique_ptr<QObject> session_;
    SelectionMode mode_ = SelectionMode::precision;
    std::shared_ptr<const FrozenDesktop> desktop_;
    std::optional<KeyboardPick> keys_;
    std::optional<ui::AnnouncementHold> announcementHold_;
    std::vector<std::unique_ptr<OverlayWindow>> windows_;
    SerialQueue queue_{"selection"};
};

}  // namespace vorrel

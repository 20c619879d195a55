#include "platform/x11/HandoverDetector.h"

#include <utility>

namespace vorrel::x11 {

bool HandoverDetector::isHandover(const xcb_xfixes_selection_notify_event_t& change) {
    constexpr xcb_timestamp_t keepersReactionMilliseconds = 2000;
    if (change.owner == XCB_NONE) {
        orphanedAt_ = change.timestamp;
        return false;
    }
    const auto orphanedAt = std::exchange(orphanedAt_, std::nullopt);
    const xcb_window_t keeper = x_.ownerOf("CLIPBOARD_MANAGER");
    if (!x_.haveSameCreator(change.owner, keeper)) return false;
    if (orphanedAt && change.timestamp - *orphanedAt <= keepersReactionMilliseconds) return true;
    // A program that is about to quit may also ask to be relieved. But where the desktop's shell is the keeper, it uses
    // the same window for what the user copies in the shell, such as a screenshot.
    return change.owner == keeper && !x_.haveSameCreator(keeper, x_.windowManager());
}

}  // namespace vorrel::x11

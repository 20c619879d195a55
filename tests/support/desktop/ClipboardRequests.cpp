#include "tests/support/desktop/ClipboardRequests.h"

#include <cstring>

#include "platform/x11/Connection.h"

namespace vorrel {

std::optional<Bytes> askClipboardOwner(std::string_view target, std::uint32_t time) {
    const x11::Connection x;
    const xcb_window_t window = x.createWindow();
    xcb_convert_selection(x, window, x.atom("CLIPBOARD"), x.atom(target), x.atom("ANSWER"), time);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (const x11::Event event = x.nextEvent(deadline)) {
        const auto* notice = x11::eventAs<xcb_selection_notify_event_t>(*event, XCB_SELECTION_NOTIFY);
        if (!notice) continue;
        const auto answer = notice->property == XCB_NONE ? std::nullopt : x.property(window, "ANSWER");
        return answer ? std::optional(answer->bytes) : std::nullopt;
    }
    return std::nullopt;
}

std::uint32_t ownersTimestamp() {
    std::uint32_t time = 0;
    const Bytes answer = askClipboardOwner("TIMESTAMP", XCB_CURRENT_TIME).value_or("");
    std::memcpy(&time, answer.data(), std::min(answer.size(), sizeof time));
    return time;
}

}  // namespace vorrel

#include "platform/x11/Pasteboard.h"

#include "base/Ranges.h"
#include "platform/x11/HandoverDetector.h"
#include "platform/x11/OwnershipEvents.h"
#include "platform/x11/SelectionServer.h"

namespace vorrel {

/// All but the connection belongs to the event thread.
struct Pasteboard::State {
    struct Write {
        std::vector<PasteboardRepresentation> representations;
        std::function<void(std::int64_t)> record;
    };

    ~State() {
        // With nothing on offer, no request can post to the queue that is destroyed first.
        thread.await([this] { server.offer({}, 0); });
    }

    void handle(const xcb_generic_event_t& event) {
        const auto* change = ownership.match(event);
        if (!change) return server.handle(event);

        Write write;
        if (change->owner == window && claim) write = *std::exchange(claim, std::nullopt);
        server.offer(std::move(write.representations), change->selection_timestamp);
        const bool isHandover = handovers.isHandover(*change);
        if (change->owner == XCB_NONE) return;
        ++changeCount;
        if (isHandover) lastHandover = changeCount;
        if (write.record) write.record(changeCount);
        if (changeHandler) changeHandler();
    }

    x11::Connection x;
    const x11::OwnershipEvents ownership{x};
    const xcb_window_t window = x.createWindow();
    /// Lets one write at a time have the claim.
    std::mutex writing;
    /// A write takes effect when the server reports it, which is also what gives it its change count.
    std::optional<Write> claim;
    std::int64_t changeCount = 0;
    x11::HandoverDetector handovers{x};
    std::optional<std::int64_t> lastHandover;
    std::function<void()> changeHandler;
    x11::SelectionServer server{x, thread, promises};
    x11::EventThread thread{x, "pasteboard", [this](const xcb_generic_event_t& event) { handle(event); }};
    SerialQueue promises{"promises"};
};

Pasteboard::Pasteboard() : state_(std::make_unique<State>()) {}

Pasteboard::~Pasteboard() = default;

std::int64_t Pasteboard::changeCount() {
    return state_->thread.await([this] { return state_->changeCount; });
}

bool Pasteboard::isHandover(std::int64_t changeCount) {
    return state_->thread.await([&] { return state_->lastHandover == changeCount; });
}

void Pasteboard::setChangeHandler(std::function<void()> handler) {
    state_->thread.await([&] { state_->changeHandler = std::move(handler); });
}

bool Pasteboard::write(std::vector<PasteboardRepresentation> representations,
                       const std::function<void(std::int64_t)>& record) {
    std::erase_if(representations, [](const PasteboardRepresentation& representation) {
        return !contains(x11::targetTable, representation.type, &x11::Target::type);
    });
    if (representations.empty()) return false;

    State& state = *state_;
    const std::scoped_lock lock(state.writing);
    state.thread.await([&] {
        state.claim = {std::move(representations), record};
        xcb_set_selection_owner(state.x, state.window, state.x.atom("CLIPBOARD"), XCB_CURRENT_TIME);
    });
    return state.thread.await([&] { return !std::exchange(state.claim, std::nullopt); });
}

}  // namespace vorrel

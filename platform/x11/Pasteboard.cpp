#include "platform/x11/Pasteboard.h"

#include <algorithm>

#include "base/Ranges.h"
#include "platform/x11/HandoverDetector.h"
#include "platform/x11/OwnershipEvents.h"
#include "platform/x11/SelectionServer.h"

namespace vorrel {

/// All but the connection belongs to the event thread, and `holding` is also read by others under its lock.
struct Pasteboard::State {
    struct Write {
        std::vector<PasteboardRepresentation> representations;
        std::function<void(std::int64_t)> record;
    };

    /// Our write that has the clipboard.
    struct Holding {
        std::int64_t changeCount = 0;
        xcb_timestamp_t since = 0;
        /// By the awaited reader.
        bool isRead = false;
    };

    /// A window through which a program asks for the clipboard, and its process. Many a program asks only once, and
    /// is gone when its process is wanted, so that is looked up as it asks.
    struct Reader {
        xcb_window_t window = XCB_NONE;
        int process = 0;
    };

    ~State() {
        // With nothing on offer, no request can post to the queue that is destroyed first.
        thread.await([this] { server.offer({}, 0); });
    }

    void handle(const xcb_generic_event_t& event) {
        if (const auto* stamp = x11::eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
            stamp && stamp->window == window) {
            serverTime = stamp->time;
            return;
        }
        const auto* change = ownership.match(event);
        if (!change) {
            server.handle(event);
            return noteReaders();
        }
        readers.clear();

        std::optional<Write> write;
        if (change->owner == window) write = std::exchange(claim, std::nullopt);
        server.offer(write ? std::move(write->representations) : std::vector<PasteboardRepresentation>{},
                     change->selection_timestamp);
        const bool isHandover = handovers.isHandover(*change);
        if (change->owner != XCB_NONE) ++changeCount;
        hold([&](std::optional<Holding>& held) {
            held = write ? std::optional(Holding{changeCount, change->selection_timestamp}) : std::nullopt;
        });
        if (change->owner == XCB_NONE) return;
        if (isHandover) lastHandover = changeCount;
        if (write && write->record) write->record(changeCount);
        if (changeHandler) changeHandler();
    }

    /// Asks the server for its time, which a task posted after this may read in `serverTime`. A property change on our
    /// own window is the one way to learn it without an event from the user.
    void askServerTime() {
        serverTime.reset();
        xcb_change_property(x, XCB_PROP_MODE_APPEND, window, x.atom("VORREL_TIME"), XCB_ATOM_STRING, 8, 0, nullptr);
    }

    void noteReaders() {
        const auto& asked = server.readers();
        while (readers.size() < asked.size()) {
            const xcb_window_t window = asked[readers.size()];
            readers.push_back({window, x.processOf(window)});
        }
        // Only this thread changes `holding`, so it may read it without the lock.
        if (!awaited || !holding || holding->isRead) return;
        // A program may ask through a connection of its own.
        const bool isAwaited = std::ranges::any_of(readers, [&](const Reader& reader) {
            return x.haveSameCreator(reader.window, awaited->window) ||
                   (awaited->process != 0 && reader.process == awaited->process);
        });
        if (isAwaited) hold([](std::optional<Holding>& held) { held->isRead = true; });
    }

    void hold(const std::function<void(std::optional<Holding>&)>& change) {
        {
            const std::scoped_lock lock(holdingMutex);
            change(holding);
        }
        holdingChanged.notify_all();
    }

    x11::Connection x;
    const x11::OwnershipEvents ownership{x};
    const xcb_window_t window = x.createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
    /// Lets one write at a time have the claim.
    std::mutex writing;
    std::optional<xcb_timestamp_t> serverTime;
    /// A write takes effect when the server reports it, which is also what gives it its change count.
    std::optional<Write> claim;
    std::int64_t changeCount = 0;
    std::mutex holdingMutex;
    std::condition_variable holdingChanged;
    std::optional<Holding> holding;
    /// Those that have asked for what the clipboard holds now, and the one whose read is awaited.
    std::vector<Reader> readers;
    std::optional<Reader> awaited;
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

    // Taken at a time that the server gave, as programs expect: they compare it with the times of their own events
    // and of the owners before, and it is what TIMESTAMP answers.
    State& state = *state_;
    const std::scoped_lock lock(state.writing);
    state.thread.await([&] { state.askServerTime(); });
    const bool isAsked = state.thread.await([&] {
        if (!state.serverTime) return false;
        state.claim = {std::move(representations), record};
        xcb_set_selection_owner(state.x, state.window, state.x.atom("CLIPBOARD"), *state.serverTime);
        return true;
    });
    // The server ignores a take at a time before the last owner's, and another program may take it right after ours.
    return isAsked && state.thread.await([&] {
        const bool isTaken = !std::exchange(state.claim, std::nullopt);
        return isTaken && state.x.ownerOf("CLIPBOARD") == state.window;
    });
}

bool Pasteboard::giveUp(std::optional<std::int64_t> changeCount) {
    State& state = *state_;
    const std::scoped_lock lock(state.writing);
    const bool isAsked = state.thread.await([&] {
        const std::scoped_lock holding(state.holdingMutex);
        if (!state.holding || (changeCount && state.holding->changeCount != *changeCount)) return false;
        // At the time we took it: should another program have taken the clipboard since, the server ignores this.
        xcb_set_selection_owner(state.x, XCB_NONE, state.x.atom("CLIPBOARD"), state.holding->since);
        return true;
    });
    return isAsked && state.thread.await([&] {
        const std::scoped_lock holding(state.holdingMutex);
        return !state.holding;
    });
}

void Pasteboard::awaitRead(std::int64_t changeCount, WindowHandle reader, std::chrono::milliseconds patience) {
    State& state = *state_;
    state.thread.await([&] {
        const auto window = static_cast<xcb_window_t>(reader);
        state.awaited = {window, state.x.processOf(window)};
        if (state.holding) state.hold([](auto& held) { held->isRead = false; });
        state.noteReaders();
    });
    {
        std::unique_lock lock(state.holdingMutex);
        state.holdingChanged.wait_for(lock, patience, [&] {
            return !state.holding || state.holding->changeCount != changeCount || state.holding->isRead;
        });
    }
    state.thread.await([&] { state.awaited.reset(); });
}

}  // namespace vorrel

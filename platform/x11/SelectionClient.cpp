#include "platform/x11/SelectionClient.h"

#include <algorithm>

#include "platform/x11/TargetTable.h"

namespace vorrel::x11 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view inbox = "VORREL_SELECTION";
constexpr auto stopLatency = 50ms;
constexpr auto drainingPatience = 1s;

bool isLast(const Property& piece) {
    return piece.bytes.empty() && piece.bytesAfter == 0;
}

}  // namespace

std::vector<std::string_view> SelectionConnection::atomNames() {
    std::vector<std::string_view> names{inbox, "CLIPBOARD", "TARGETS", "INCR"};
    for (const Target& target : targetTable) names.push_back(target.name);
    return names;
}

SelectionConnection::SelectionConnection()
    : interned((xcb_prefetch_extension_data(x, &xcb_xfixes_id), x.atoms(atomNames()))) {}

SelectionClient::SelectionClient(Deadline deadline, std::stop_token stop)
    : own_(std::make_unique<SelectionConnection>()),
      x_(own_->x),
      ownership_(own_->ownership),
      deadline_(deadline),
      stop_(std::move(stop)) {}

SelectionClient::SelectionClient(SelectionConnection& shared, Deadline deadline, std::stop_token stop)
    : x_(shared.x), ownership_(shared.ownership), deadline_(deadline), stop_(std::move(stop)) {
    x_.sync();
    while (const Event event{xcb_poll_for_queued_event(x_)}) {
    }
}

SelectionClient::~SelectionClient() {
    if (own_) return;
    for (const xcb_window_t window : windows_) xcb_destroy_window(x_, window);
    xcb_flush(x_);
}

bool SelectionClient::hasNewOwner() {
    x_.sync();
    while (const Event event{xcb_poll_for_queued_event(x_)}) noteOwner(*event);
    return hasNewOwner_;
}

std::optional<Bytes> SelectionClient::fetch(std::string_view target, std::size_t limit) {
    const xcb_atom_t property = x_.atom(inbox);
    const xcb_atom_t wanted = x_.atom(target);
    if (hasNewOwner() || !mayWaitUntil(deadline_)) return std::nullopt;

    // A window for each transfer, so that what is left of an abandoned one can't leak into the next.
    const xcb_window_t window = windows_.emplace_back(x_.createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE));
    xcb_convert_selection(x_, window, x_.atom("CLIPBOARD"), wanted, property, XCB_CURRENT_TIME);
    if (!awaitAnswer(window)) return std::nullopt;

    auto answer = take(window, limit);
    if (!answer) return std::nullopt;
    if (answer->type == x_.atom("INCR")) return receivePieces(window, limit);
    answer->bytes.resize(std::min(answer->bytes.size(), limit));
    return std::move(answer->bytes);
}

bool SelectionClient::mayWaitUntil(Deadline deadline) const {
    return !ownerIsGone_ && !stop_.stop_requested() && Clock::now() < deadline && !xcb_connection_has_error(x_);
}

Event SelectionClient::awaitEvent(Deadline deadline) {
    while (mayWaitUntil(deadline)) {
        if (Event event = x_.nextEvent(std::min(deadline, Clock::now() + stopLatency))) {
            noteOwner(*event);
            return event;
        }
    }
    return nullptr;
}

void SelectionClient::noteOwner(const xcb_generic_event_t& event) {
    if (const auto* change = ownership_.match(event)) {
        ownerIsGone_ = true;
        hasNewOwner_ |= change->owner != XCB_NONE;
    }
}

bool SelectionClient::awaitAnswer(xcb_window_t window) {
    while (const Event event = awaitEvent(deadline_)) {
        const auto* answer = eventAs<xcb_selection_notify_event_t>(*event, XCB_SELECTION_NOTIFY);
        if (answer && answer->requestor == window) return answer->property != XCB_NONE;
    }
    return false;
}

std::optional<Property> SelectionClient::awaitPiece(xcb_window_t window, std::size_t limit, Deadline deadline) {
    while (const Event event = awaitEvent(deadline)) {
        const auto* change = eventAs<xcb_property_notify_event_t>(*event, XCB_PROPERTY_NOTIFY);
        if (!change || change->window != window || change->state != XCB_PROPERTY_NEW_VALUE) continue;
        if (auto piece = take(window, limit)) return piece;
    }
    return std::nullopt;
}

/// Deleting the property is what tells the owner to go on.
std::optional<Property> SelectionClient::take(xcb_window_t window, std::size_t limit) const {
    auto value = x_.property(window, inbox, limit);
    if (value) xcb_delete_property(x_, window, x_.atom(inbox));
    return value;
}

std::optional<Bytes> SelectionClient::receivePieces(xcb_window_t window, std::size_t limit) {
    Bytes bytes;
    while (bytes.size() < limit) {
        const auto piece = awaitPiece(window, limit - bytes.size(), deadline_);
        if (!piece) return std::nullopt;
        if (isLast(*piece)) return bytes;
        bytes.append(piece->bytes, 0, limit - bytes.size());
    }
    // Simple owners, xclip among them, serve nobody else until a transfer has ended. Let the rest go by unread, or a
    // copy too large for the history could not be pasted at all.
    const Deadline deadline = std::min(deadline_, Clock::now() + drainingPatience);
    while (const auto piece = awaitPiece(window, 0, deadline)) {
        if (isLast(*piece)) break;
    }
    return bytes;
}

}  // namespace vorrel::x11

#pragma once

#include <stop_token>

#include "platform/x11/OwnershipEvents.h"

namespace vorrel::x11 {

/// The asking side of the selection protocol, bound to whoever owns the clipboard when it is made.
class SelectionClient {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    SelectionClient(Deadline deadline, std::stop_token stop) : deadline_(deadline), stop_(std::move(stop)) {}

    const Connection& connection() const { return x_; }

    bool hasNewOwner();

    /// The target's value, cut after `limit` bytes; nothing unless the owner delivered that much, or all.
    std::optional<Bytes> fetch(std::string_view target, std::size_t limit);

private:
    bool mayWaitUntil(Deadline deadline) const;
    /// Null at the deadline, on a stop, and when the owner is no longer the same.
    Event awaitEvent(Deadline deadline);
    void noteOwner(const xcb_generic_event_t& event);
    bool awaitAnswer(xcb_window_t window);
    std::optional<Property> awaitPiece(xcb_window_t window, std::size_t limit, Deadline deadline);
    std::optional<Property> take(xcb_window_t window, std::size_t limit) const;
    std::optional<Bytes> receivePieces(xcb_window_t window, std::size_t limit);

    Connection x_;
    OwnershipEvents ownership_{x_};
    Deadline deadline_;
    std::stop_token stop_;
    bool ownerIsGone_ = false;
    bool hasNewOwner_ = false;
};

}  // namespace vorrel::x11

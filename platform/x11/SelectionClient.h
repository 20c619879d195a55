#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include "platform/x11/OwnershipEvents.h"

namespace vorrel::x11 {

/// A connection that is ready for transfers: its atoms are known and it hears of every new owner. Clients may use it
/// one after another.
struct SelectionConnection {
    /// Throws Error<DisplayError>.
    SelectionConnection();

    /// The atoms that transfers need, with those of the target table.
    static std::vector<std::string_view> atomNames();

    Connection x;
    /// The atoms and the extension, in one round trip.
    [[maybe_unused]] const std::vector<xcb_atom_t> interned;
    /// Each question of a client begins with a round trip, so the subscription holds before the first answer.
    OwnershipEvents ownership{x, true};
};

/// The asking side of the selection protocol, bound to whoever owns the clipboard when it is made.
class SelectionClient {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    /// On a connection of its own. Throws Error<DisplayError>.
    SelectionClient(Deadline deadline, std::stop_token stop);
    /// On one that others had before it: what they left unread is dropped.
    SelectionClient(SelectionConnection& shared, Deadline deadline, std::stop_token stop);
    ~SelectionClient();
    SelectionClient(const SelectionClient&) = delete;
    SelectionClient& operator=(const SelectionClient&) = delete;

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

    std::unique_ptr<SelectionConnection> own_;
    const Connection& x_;
    const OwnershipEvents& ownership_;
    /// Those of its transfers, which outlive it on a shared connection unless they are destroyed.
    std::vector<xcb_window_t> windows_;
    Deadline deadline_;
    std::stop_token stop_;
    bool ownerIsGone_ = false;
    bool hasNewOwner_ = false;
};

}  // namespace vorrel::x11

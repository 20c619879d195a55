#pragma once

#include <deque>

#include "platform/x11/EventThread.h"
#include "platform/x11/Pasteboard.h"
#include "platform/x11/TargetTable.h"

namespace vorrel::x11 {

/// The answering side of the selection protocol. It never waits for a requestor, so any number of them, however slow,
/// are served side by side. Use it on the event thread only.
class SelectionServer {
public:
    /// Promises are kept on `promises`, which must be destroyed before `thread`.
    SelectionServer(const Connection& connection, EventThread& thread, SerialQueue& promises)
        : x_(connection), thread_(thread), promises_(promises) {}

    /// Replaces what is served; no representations means that the clipboard isn't ours. Transfers under way finish
    /// with the old contents.
    void offer(std::vector<PasteboardRepresentation> representations, xcb_timestamp_t ownedSince);

    void handle(const xcb_generic_event_t& event);

    /// The windows through which programs have asked for what is served, in one of its forms, since it was offered.
    const std::vector<xcb_window_t>& readers() const { return readers_; }

private:
    using Request = xcb_selection_request_event_t;
    using SharedBytes = std::shared_ptr<const Bytes>;

    struct Offer {
        xcb_atom_t atom;
        const Target* target;
        std::shared_ptr<PasteboardRepresentation> representation;
        bool isPromised;
    };

    /// One write of ours, and since when the clipboard has held it.
    struct Contents {
        std::vector<Offer> offers;
        xcb_timestamp_t since = 0;
    };

    struct Transfer {
        xcb_atom_t target;
        SharedBytes bytes;
        std::size_t sent;
        std::chrono::steady_clock::time_point lastProgress;
    };
    using Destination = std::pair<xcb_window_t, xcb_atom_t>;

    /// What held the clipboard at that time; without one, or for one before all that is remembered, what holds it now.
    /// Only while the clipboard is ours.
    const Contents& contentsAt(xcb_timestamp_t time) const;
    void serve(Request request);
    void serveOffer(const Request& request, const Offer& offer);
    void deliver(const Request& request, SharedBytes bytes);
    void notify(const Request& request, bool granted) const;
    void sendNextPiece(const Destination& destination);

    const Connection& x_;
    EventThread& thread_;
    SerialQueue& promises_;
    /// Oldest first: the last is what the clipboard holds now, those before it our writes that it held just before.
    /// Empty while the clipboard isn't ours.
    std::deque<Contents> served_;
    std::vector<xcb_window_t> readers_;
    std::map<Destination, Transfer> transfers_;
};

}  // namespace vorrel::x11

#pragma once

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

    /// Replaces what is served. Transfers under way finish with the old contents.
    void offer(std::vector<PasteboardRepresentation> representations, xcb_timestamp_t ownedSince);

    void handle(const xcb_generic_event_t& event);

    /// Whether a program has asked for what is served in one of its forms since it was offered.
    bool isAskedFor() const { return isAskedFor_; }

private:
    using Request = xcb_selection_request_event_t;
    using SharedBytes = std::shared_ptr<const Bytes>;

    struct Offer {
        xcb_atom_t atom;
        const Target* target;
        std::shared_ptr<PasteboardRepresentation> representation;
        bool isPromised;
    };

    struct Transfer {
        xcb_atom_t target;
        SharedBytes bytes;
        std::size_t sent;
        std::chrono::steady_clock::time_point lastProgress;
    };
    using Destination = std::pair<xcb_window_t, xcb_atom_t>;

    void serve(Request request);
    void serveOffer(const Request& request, const Offer& offer);
    void deliver(const Request& request, SharedBytes bytes);
    void notify(const Request& request, bool granted) const;
    void sendNextPiece(const Destination& destination);

    const Connection& x_;
    EventThread& thread_;
    SerialQueue& promises_;
    std::vector<Offer> offers_;
    xcb_timestamp_t ownedSince_ = 0;
    bool isAskedFor_ = false;
    std::map<Destination, Transfer> transfers_;
};

}  // namespace vorrel::x11

// The program behind ClipboardOwner. It shares no selection code with Vorrel, so that a mistake can't cancel out.
//
// Commands on standard input, each answered by "done":
//   offer TARGET BEHAVIOUR SIZE, a line break and the bytes    adds a target to the next copy
//   copy                                                        takes the clipboard
//   clear                                                       gives it up
//   keep                                                        takes the CLIPBOARD_MANAGER selection
// It reports "window ID" once, and "request TARGET" for each request, followed by "at NANOSECONDS" on the steady clock.

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "base/Files.h"
#include "base/Ranges.h"
#include "platform/x11/EventThread.h"
#include "tests/support/desktop/owner/OwnerBehaviour.h"

namespace vorrel {
namespace {

using enum OwnerBehaviour;

constexpr std::size_t largestDirectAnswer = 64 * KiB;
constexpr std::size_t pieceBytes = MiB;

struct Offer {
    xcb_atom_t target;
    OwnerBehaviour behaviour;
    std::shared_ptr<const Bytes> bytes;
    std::size_t sent = 0;
};

void report(const std::string& line) {
    writeAll(STDOUT_FILENO, line + "\n");
}

class Owner {
public:
    explicit Owner(const std::string& windowClass) {
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, x_.root(), 40, 40, 320, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL,
                          &x_.screen().white_pixel);
        x_.setProperty(window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, windowClass + '\0' + windowClass + '\0');
        xcb_map_window(x_, window_);
        x_.sync();
        report("window " + std::to_string(window_));
    }

    void obey(std::istream& input) {
        std::vector<Offer> next;
        for (std::string command; input >> command; report("done")) {
            if (command == "offer") {
                next.push_back(readOffer(input));
                continue;
            }
            thread_.await([&] {
                offers_ = std::exchange(next, {});
                const xcb_window_t owner = command == "clear" ? XCB_NONE : window_;
                const xcb_atom_t selection = x_.atom(command == "keep" ? "CLIPBOARD_MANAGER" : "CLIPBOARD");
                xcb_set_selection_owner(x_, owner, selection, XCB_CURRENT_TIME);
                x_.sync();
            });
        }
    }

private:
    Offer readOffer(std::istream& input) const {
        std::string target;
        int behaviour = 0;
        std::size_t size = 0;
        input >> target >> behaviour >> size;
        Bytes bytes(size, '\0');
        input.ignore().read(bytes.data(), std::ssize(bytes));
        return {x_.atom(target), OwnerBehaviour(behaviour), std::make_shared<Bytes>(std::move(bytes))};
    }

    void handle(const xcb_generic_event_t& event) {
        if (const auto* request = x11::eventAs<xcb_selection_request_event_t>(event, XCB_SELECTION_REQUEST)) {
            answer(*request);
        } else if (const auto* change = x11::eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY)) {
            if (change->state == XCB_PROPERTY_DELETE) sendPiece(change->window, change->atom);
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        const auto name = x_.reply(xcb_get_atom_name_reply, xcb_get_atom_name(x_, request.target));
        if (name) {
            report("request " + std::string(xcb_get_atom_name_name(name.get()), name->name_len));
            report("at " + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        }
        transfers_.erase(request.requestor);

        const Offer* offer = findIn(offers_, request.target, &Offer::target);
        if (offer && offer->behaviour == hangs) return;
        xcb_selection_notify_event_t notice{.response_type = XCB_SELECTION_NOTIFY,
                                            .time = request.time,
                                            .requestor = request.requestor,
                                            .selection = request.selection,
                                            .target = request.target,
                                            .property = request.property};
        if (!offer && request.target == x_.atom("TARGETS")) {
            std::vector<xcb_atom_t> targets{request.target};
            for (const Offer& each : offers_) targets.push_back(each.target);
            x_.setProperty(request.requestor, request.property, XCB_ATOM_ATOM, targets);
        } else if (!offer || offer->behaviour == refuses) {
            notice.property = XCB_NONE;
        } else if (offer->behaviour == answers && offer->bytes->size() <= largestDirectAnswer) {
            x_.setProperty(request.requestor, request.property, request.target, *offer->bytes);
        } else {
            x_.selectEvents(request.requestor, XCB_EVENT_MASK_PROPERTY_CHANGE);
            x_.setProperty(request.requestor, request.property, x_.atom("INCR"),
                           std::vector{static_cast<std::uint32_t>(offer->bytes->size())});
            transfers_.emplace(request.requestor, *offer);
        }
        x_.send(request.requestor, notice);
    }

    void sendPiece(xcb_window_t window, xcb_atom_t property) {
        const auto found = transfers_.find(window);
        if (found == transfers_.end()) return;
        Offer& transfer = found->second;
        if (transfer.sent > 0 && transfer.behaviour == hangsInMidTransfer) return;
        if (transfer.sent > 0 && transfer.behaviour == diesInMidTransfer) _exit(1);
        if (transfer.sent == transfer.bytes->size() && transfer.behaviour == neverEnds) transfer.sent = 0;

        const std::size_t size = transfer.behaviour == answersInPieces ? 3 : pieceBytes;
        const ByteView piece = ByteView(*transfer.bytes).substr(transfer.sent, size);
        x_.setProperty(window, property, transfer.target, piece);
        transfer.sent += piece.size();
        if (piece.empty()) transfers_.erase(found);
    }

    x11::Connection x_;
    const xcb_window_t window_ = xcb_generate_id(x_);
    std::vector<Offer> offers_;
    std::map<xcb_window_t, Offer> transfers_;
    x11::EventThread thread_{x_, "owner", [this](const xcb_generic_event_t& event) { handle(event); }};
};

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    vorrel::Owner(argv[1]).obey(std::cin);
}

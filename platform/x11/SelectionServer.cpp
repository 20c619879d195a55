#include "platform/x11/SelectionServer.h"

#include "base/Encoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel::x11 {
namespace {

using Clock = std::chrono::steady_clock;
using Promise = PasteboardRepresentation::Promise;

/// Fits the smallest request size that servers have.
constexpr std::size_t pieceBytes = 240 * KiB;
constexpr auto abandonedAfter = std::chrono::minutes(1);
/// What the clipboard holds now, and the writes of ours just before it.
constexpr std::size_t keptContents = 3;

Bytes toLatin1(std::string_view text) {
    Bytes bytes;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t scalar = nextScalar(text, position);
        bytes += scalar <= 0xFF ? static_cast<char>(scalar) : '?';
    }
    return bytes;
}

Bytes toFileManagerList(ByteView uriList) {
    Bytes list = "copy";
    for (const std::string_view line : split(strip(uriList), '\n')) list.append("\n").append(strip(line));
    return list;
}

/// Null for a promise that was broken.
std::shared_ptr<const Bytes> encoded(const std::shared_ptr<PasteboardRepresentation>& representation, TargetForm form) {
    const Bytes* bytes = std::get_if<Bytes>(&representation->data);
    if (!bytes) return nullptr;
    if (form == TargetForm::latin1) return std::make_shared<Bytes>(toLatin1(*bytes));
    if (form == TargetForm::fileManagerList) return std::make_shared<Bytes>(toFileManagerList(*bytes));
    return {representation, bytes};
}

void keepPromise(PasteboardRepresentation& representation) try {
    auto* promise = std::get_if<Promise>(&representation.data);
    if (!promise || !*promise) return;
    if (auto bytes = std::exchange(*promise, nullptr)()) representation.data = std::move(*bytes);
} catch (const std::exception&) {
    // The promise is spent and left no bytes, so its requests are refused.
}

}  // namespace

void SelectionServer::offer(std::vector<PasteboardRepresentation> representations, xcb_timestamp_t ownedSince) {
    readers_.clear();
    // Once the clipboard is not ours, nobody asks us for what it held before, which must not be served again.
    if (representations.empty()) return served_.clear();
    if (served_.size() == keptContents) served_.pop_front();
    Contents& contents = served_.emplace_back(Contents{{}, ownedSince});
    for (PasteboardRepresentation& representation : representations) {
        const auto shared = std::make_shared<PasteboardRepresentation>(std::move(representation));
        for (const Target& target : targetTable) {
            if (target.type != shared->type || target.form == TargetForm::utf16) continue;
            contents.offers.push_back(
                {x_.atom(target.name), &target, shared, std::holds_alternative<Promise>(shared->data)});
        }
    }
}

const SelectionServer::Contents& SelectionServer::contentsAt(xcb_timestamp_t time) const {
    const auto heldAtTime = [time](const Contents& contents) {
        // The server's times are 32-bit and wrap around.
        return static_cast<std::int32_t>(time - contents.since) >= 0;
    };
    if (time != XCB_CURRENT_TIME) {
        const auto held = std::find_if(served_.rbegin(), served_.rend(), heldAtTime);
        if (held != served_.rend()) return *held;
    }
    return served_.back();
}

void SelectionServer::handle(const xcb_generic_event_t& event) {
    if (const auto* request = eventAs<Request>(event, XCB_SELECTION_REQUEST)) {
        serve(*request);
    } else if (const auto* change = eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY)) {
        if (change->state == XCB_PROPERTY_DELETE) sendNextPiece({change->window, change->atom});
    } else if (const auto* closed = eventAs<xcb_destroy_notify_event_t>(event, XCB_DESTROY_NOTIFY)) {
        std::erase_if(transfers_, [&](const auto& entry) { return entry.first.first == closed->window; });
    }
}

void SelectionServer::serve(Request request) {
    // The oldest clients leave the choice of the property to the owner.
    if (request.property == XCB_NONE) request.property = request.target;
    std::erase_if(transfers_, [&](const auto& entry) {
        return entry.first == Destination(request.requestor, request.property) ||
               Clock::now() - entry.second.lastProgress > abandonedAfter;
    });

    if (served_.empty()) return notify(request, false);
    // A program that is slow to ask names the time of the key press that made it ask, when the clipboard may have held
    // an earlier write of ours.
    const Contents& contents = contentsAt(request.time);
    const Offer* offer = findIn(contents.offers, request.target, &Offer::atom);
    if (request.target == x_.atom("TARGETS")) {
        std::vector<xcb_atom_t> targets{x_.atom("TARGETS"), x_.atom("TIMESTAMP")};
        for (const Offer& each : contents.offers) targets.push_back(each.atom);
        x_.setProperty(request.requestor, request.property, XCB_ATOM_ATOM, targets);
        notify(request, true);
    } else if (request.target == x_.atom("TIMESTAMP")) {
        x_.setProperty(request.requestor, request.property, XCB_ATOM_INTEGER, std::vector{contents.since});
        notify(request, true);
    } else if (!offer) {
        notify(request, false);
    } else {
        if (&contents == &served_.back() && !contains(readers_, request.requestor)) {
            readers_.push_back(request.requestor);
        }
        serveOffer(request, *offer);
    }
}

void SelectionServer::serveOffer(const Request& request, const Offer& offer) {
    if (!offer.isPromised) return deliver(request, encoded(offer.representation, offer.target->form));
    promises_.post([this, request, promised = offer] {
        keepPromise(*promised.representation);
        thread_.post([this, request, bytes = encoded(promised.representation, promised.target->form)] {
            deliver(request, bytes);
        });
    });
}

void SelectionServer::deliver(const Request& request, SharedBytes bytes) {
    if (!bytes) return notify(request, false);
    if (bytes->size() <= pieceBytes) {
        x_.setProperty(request.requestor, request.property, request.target, *bytes);
        return notify(request, true);
    }
    x_.selectEvents(request.requestor, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    x_.setProperty(request.requestor, request.property, x_.atom("INCR"),
                   std::vector{static_cast<std::uint32_t>(bytes->size())});
    transfers_[{request.requestor, request.property}] = {request.target, std::move(bytes), 0, Clock::now()};
    notify(request, true);
}

void SelectionServer::notify(const Request& request, bool granted) const {
    x_.send(request.requestor,
            xcb_selection_notify_event_t{.response_type = XCB_SELECTION_NOTIFY,
                                         .time = request.time,
                                         .requestor = request.requestor,
                                         .selection = request.selection,
                                         .target = request.target,
                                         .property = granted ? request.property : xcb_atom_t{XCB_NONE}});
}

void SelectionServer::sendNextPiece(const Destination& destination) {
    const auto found = transfers_.find(destination);
    if (found == transfers_.end()) return;
    const auto [window, property] = destination;
    Transfer& transfer = found->second;
    const ByteView piece = ByteView(*transfer.bytes).substr(transfer.sent, pieceBytes);
    x_.setProperty(window, property, transfer.target, piece);
    transfer.sent += piece.size();
    transfer.lastProgress = Clock::now();
    if (!piece.empty()) return;

    transfers_.erase(found);
    const auto other = transfers_.lower_bound({window, 0});
    if (other == transfers_.end() || other->first.first != window) x_.selectEvents(window, XCB_EVENT_MASK_NO_EVENT);
}

}  // namespace vorrel::x11

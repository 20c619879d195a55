#pragma once

#include <QObject>

#include <deque>
#include <optional>

#include "Vorrel/paste_tools/PasteStackController.h"
#include "Vorrel/services/PasteService.h"
#include "platform/x11/WindowHandle.h"

namespace vorrel {

/// Takes the Paste Stack's entries to the clipboard and into other programs, and tells the stack how that went. An
/// entry that was not pasted stays the next one. Main thread only.
class PasteStackDelivery : public QObject {
public:
    /// Both must outlive it.
    PasteStackDelivery(PasteStackController& stack, PasteService& pasteService)
        : stack_(stack), pasteService_(pasteService) {}

    /// Pastes into `target`, or without one into the frontmost window, and then calls `finished`. A request that comes
    /// while a paste is under way waits its turn, as a quick macro's presses must; beyond the entries left it is
    /// dropped, and `finished` with it. When a paste fails, the requests waiting behind it end unpasted: the entry
    /// stays next, and they were meant for the entries after it. The requests of one run are finished together, at
    /// its end, so that a window that lends the focus for them takes it back once.
    void pasteNext(std::optional<WindowHandle> target, Reply<> finished);

    /// Only copies, which never counts as pasting.
    void copyCurrent();

private:
    struct Request {
        std::optional<WindowHandle> target;
        Reply<> finished;
    };

    void start(Request request);
    void finish(Uuid entry, PasteDeliveryResult result);
    /// With the request that ended the run, and those still waiting.
    void endRun(Reply<> finished);

    PasteStackController& stack_;
    PasteService& pasteService_;
    /// Set while a paste is under way. The stack's own mark won't do, as restarting or clearing it drops that.
    Reply<> finished_;
    std::deque<Request> waiting_;
};

}  // namespace vorrel

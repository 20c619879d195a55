#pragma once

#include <QObject>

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

    /// Pastes into `target`, or without one into the frontmost window, and then calls `finished`. While a paste is
    /// under way the request is dropped, and `finished` with it.
    void pasteNext(std::optional<WindowHandle> target, Reply<> finished);

    /// Only copies, which never counts as pasting.
    void copyCurrent();

private:
    void finish(Uuid entry, PasteDeliveryResult result);

    PasteStackController& stack_;
    PasteService& pasteService_;
    /// Set while a paste is under way. The stack's own mark won't do, as restarting or clearing it drops that.
    Reply<> finished_;
};

}  // namespace vorrel

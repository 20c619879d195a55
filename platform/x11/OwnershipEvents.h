#pragma once

#include <xcb/xfixes.h>

#include "platform/x11/Connection.h"

namespace vorrel::x11 {

/// Subscribes a connection to every change of the clipboard's owner.
class OwnershipEvents {
public:
    /// The subscription holds when this returns; unless `atNextRoundTrip`, for a caller whose next step is a round
    /// trip anyway. Throws Error<DisplayError>.
    explicit OwnershipEvents(const Connection& x, bool atNextRoundTrip = false) {
        const auto* extension = x.extension(xcb_xfixes_id);
        if (!extension) throw Error(DisplayError::missingExtension, "XFixes");
        code_ = extension->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        xcb_discard_reply(x, xcb_xfixes_query_version(x, 1, 0).sequence);
        xcb_xfixes_select_selection_input(x, x.root(), x.atom("CLIPBOARD"),
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        if (!atNextRoundTrip) x.sync();
    }

    /// Null for any other event. Its `owner` is XCB_NONE if the clipboard was given up.
    const xcb_xfixes_selection_notify_event_t* match(const xcb_generic_event_t& event) const {
        return eventAs<xcb_xfixes_selection_notify_event_t>(event, code_);
    }

private:
    int code_ = 0;
};

}  // namespace vorrel::x11

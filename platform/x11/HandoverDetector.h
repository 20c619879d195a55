#pragma once

#include "platform/x11/OwnershipEvents.h"

namespace vorrel::x11 {

/// Most desktops run a keeper that takes the clipboard over when its owner quits or gives it up. That looks like a new
/// copy, but it is the old one, from another program and often without its markers.
class HandoverDetector {
public:
    explicit HandoverDetector(const Connection& connection) : x_(connection) {}

    /// Give it every change of the owner.
    bool isHandover(const xcb_xfixes_selection_notify_event_t& change);

private:
    const Connection& x_;
    /// Since when the clipboard has had no owner.
    std::optional<xcb_timestamp_t> orphanedAt_;
};

}  // namespace vorrel::x11

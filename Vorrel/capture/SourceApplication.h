#pragma once

#include "VerazAda/model/ClipboardDetails.h"
#include "platform/x11/Workspace.h"

namespace vorrel {

/// An application as a clip records it; nothing if it has no identifier.
inline std::optional<ClipboardSourceApplication> sourceApplicationOf(const std::optional<RunningApplication>& running) {
    if (!running || !running->identity) return std::nullopt;
    const ApplicationIdentity& identity = *running->identity;
    return ClipboardSourceApplication{identity.bundleIdentifier, identity.name.empty() ? "Unknown App" : identity.name};
}

}  // namespace vorrel

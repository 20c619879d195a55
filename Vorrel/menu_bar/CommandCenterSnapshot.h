#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "VerazAda/tools/PasteStackSnapshot.h"

namespace vorrel {

/// Everything that the command center shows.
struct CommandCenterSnapshot {
    std::string versionLabel;
    // Nothing until the history has been counted, which at start waits until it is loaded.
    std::optional<std::int64_t> clipCount;
    /// The database and the image files together.
    std::optional<std::int64_t> databaseBytes;
    std::optional<std::int64_t> memoryBytes;
    /// Nothing if they could not be counted.
    std::optional<std::int64_t> internetSockets;
    std::int64_t secretsProtected = 0;
    std::int64_t excludedAppCount = 0;
    /// Nothing until they have been counted.
    std::optional<std::int64_t> keeperCount;
    bool isCapturePaused = false;
    bool isAccessibilityTrusted = false;
    std::string openShortcut;
    std::string pasteNextShortcut;
    std::string pauseShortcut;
    std::string capturePlateShortcut;
    PasteStackSnapshot stack;
    bool storageNeedsAttention = false;
    /// Storage needs attention because the disk is full.
    bool isDiskFull = false;
    bool isUpdateConfigured = false;
    bool canCheckForUpdates = false;

    bool isStackActive() const { return stack.remainingCount() > 0 || stack.collectionMode.isCollecting(); }

    /// "2 of 5" while the second is next; nothing for an empty stack.
    std::optional<std::string> stackProgressText() const {
        if (stack.isEmpty()) return std::nullopt;
        return std::to_string(std::min(stack.nextIndex + 1, stack.count())) + " of " + std::to_string(stack.count());
    }

    bool operator==(const CommandCenterSnapshot&) const = default;
};

}  // namespace vorrel

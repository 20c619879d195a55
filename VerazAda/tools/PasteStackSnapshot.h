#pragma once

#include <optional>
#include <vector>

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

struct PasteStackEntry {
    /// The entry's own, so a clip can be queued twice.
    Uuid id;
    Clip item;

    bool operator==(const PasteStackEntry& other) const { return id == other.id && *item == *other.item; }
};

/// Whether Stack Mode is on, queueing every new copy.
struct PasteStackCollectionMode {
    /// When the last copy was collected, or collecting began; none while inactive.
    std::optional<Date> lastCaptureAt;

    bool isCollecting() const { return lastCaptureAt.has_value(); }
    bool operator==(const PasteStackCollectionMode&) const = default;
};

/// `delivering` and `failed` always speak of the next entry.
enum class PasteStackDeliveryState { delivering, failed, idle, complete };

/// The whole state of the Paste Stack at one moment.
struct PasteStackSnapshot {
    std::vector<PasteStackEntry> entries;
    /// The entries before it have been pasted. At most `count()`.
    std::size_t nextIndex = 0;
    PasteStackCollectionMode collectionMode;
    PasteStackDeliveryState deliveryState = PasteStackDeliveryState::idle;

    std::size_t count() const { return entries.size(); }
    bool isEmpty() const { return entries.empty(); }
    std::size_t remainingCount() const { return count() - nextIndex; }
    bool isComplete() const { return !isEmpty() && remainingCount() == 0; }

    std::optional<PasteStackEntry> nextEntry() const {
        if (nextIndex >= count()) return std::nullopt;
        return entries[nextIndex];
    }

    bool operator==(const PasteStackSnapshot&) const = default;
};

}  // namespace vorrel

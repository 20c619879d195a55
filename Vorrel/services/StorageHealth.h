#pragma once

#include <optional>

namespace vorrel {

enum class StorageFailureReason {
    databaseUnavailable,
    operationFailed,
    /// An operation found no room on the disk. A repair would not help; room would.
    diskFull,
};

/// How well the history is being kept on disk. The default value is healthy.
struct StorageHealth {
    enum class Kind { degraded, memoryOnly, healthy };

    Kind kind = Kind::healthy;
    /// None exactly when it is healthy.
    std::optional<StorageFailureReason> reason;

    static constexpr StorageHealth healthy() { return {}; }
    /// An operation failed; the next may well succeed.
    static constexpr StorageHealth degraded(StorageFailureReason why = StorageFailureReason::operationFailed) {
        return {Kind::degraded, why};
    }
    /// The database could not be opened, so the history lasts only as long as this run.
    static constexpr StorageHealth memoryOnly(StorageFailureReason why = StorageFailureReason::databaseUnavailable) {
        return {Kind::memoryOnly, why};
    }

    /// Nothing but a full disk stands in the way, so there is nothing to repair.
    constexpr bool isDiskFull() const { return reason == StorageFailureReason::diskFull; }

    bool operator==(const StorageHealth&) const = default;
};

}  // namespace vorrel

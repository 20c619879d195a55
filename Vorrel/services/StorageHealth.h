#pragma once

#include <optional>

namespace vorrel {

enum class StorageFailureReason { databaseUnavailable, operationFailed };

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

    bool operator==(const StorageHealth&) const = default;
};

}  // namespace vorrel

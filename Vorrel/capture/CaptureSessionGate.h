#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>

namespace vorrel {

/// Which capture session is the current one. Every stage of a capture asks, so that work begun before a pause never
/// reaches the history. From any thread.
class CaptureSessionGate {
public:
    /// A session that was invalidated, or is older than one that was, stays closed.
    void activate(std::int64_t session) {
        const std::scoped_lock lock(mutex_);
        if (session > latestInvalidatedSession_) activeSession_ = session;
    }

    void invalidate(std::int64_t session) {
        const std::scoped_lock lock(mutex_);
        latestInvalidatedSession_ = std::max(latestInvalidatedSession_, session);
    }

    bool isCurrent(std::int64_t session) const {
        const std::scoped_lock lock(mutex_);
        return activeSession_ == session && session > latestInvalidatedSession_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::int64_t> activeSession_;
    std::int64_t latestInvalidatedSession_ = 0;
};

}  // namespace vorrel

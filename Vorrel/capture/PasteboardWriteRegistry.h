#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace vorrel {

/// The change counts of the last few pastes and copies that Vorrel made itself, which must not come back as new clips.
/// From any thread.
class PasteboardWriteRegistry {
public:
    void record(std::int64_t changeCount);
    bool contains(std::int64_t changeCount) const;

private:
    static constexpr std::size_t capacity = 8;

    mutable std::mutex mutex_;
    std::deque<std::int64_t> recentOwnWrites_;
};

}  // namespace vorrel

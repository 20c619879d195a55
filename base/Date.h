#pragma once

#include <chrono>

namespace vorrel {

using Seconds = std::chrono::duration<double>;

/// Calendar time as fractional seconds since 2001-01-01 UTC, which is exactly what the history stores.
/// It can jump: measure durations with std::chrono::steady_clock.
struct WallClock {
    using duration = Seconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<WallClock>;
    static constexpr bool is_steady = false;

    static constexpr Seconds epochInUnixTime{978'307'200};

    static time_point now() {
        return time_point(std::chrono::system_clock::now().time_since_epoch() - epochInUnixTime);
    }
};

using Date = WallClock::time_point;

constexpr Seconds unixTime(Date date) {
    return date.time_since_epoch() + WallClock::epochInUnixTime;
}

}  // namespace vorrel

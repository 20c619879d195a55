#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace vorrel {

/// Whether `condition` came true. The patience is only there to end a failing test, so it is generous.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& condition,
                                    std::chrono::milliseconds patience = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// For fixtures and benchmarks, which have no test to fail: throws if the condition never comes true.
inline void waitOrThrow(const std::string& what, const std::function<bool()>& condition) {
    if (!waitUntil(condition)) throw std::runtime_error("gave up waiting for " + what);
}

}  // namespace vorrel

#pragma once

#include <cstdint>
#include <functional>

#include "Vorrel/support/Hop.h"

namespace vorrel {

/// What the welcome guide asks of the application. Each must be set, and is called on the main thread.
struct OnboardingOperations {
    std::function<bool()> isAccessibilityTrusted;
    std::function<void()> requestAccessibility;
    std::function<void(Reply<std::int64_t>)> loadHistoryCount;
    /// Opens the launcher.
    std::function<void()> openFirstWin;
};

}  // namespace vorrel

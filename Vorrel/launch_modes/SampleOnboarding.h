#pragma once

#include "Vorrel/launch_modes/ThrowAwayPreferences.h"
#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/menu_bar/onboarding/OnboardingWindowController.h"

namespace vorrel {

/// The welcome guide without an application behind it. Nothing stands in the way of walking it to its end.
struct SampleOnboarding {
    ThrowAwayPreferences preferences;
    OnboardingState state{[this] { controller.close(); }};
    OnboardingWindowController controller{
        state,
        preferences.get(),
        {.isAccessibilityTrusted = [] { return true; },
         .requestAccessibility = [] {},
         .loadHistoryCount = [](const auto& reply) { reply(OnboardingState::clipsForFirstWin); },
         .openFirstWin = [] {}}};
};

}  // namespace vorrel

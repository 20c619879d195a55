#pragma once

#include <memory>

#include "Vorrel/menu_bar/onboarding/OnboardingOperations.h"

class QWidget;

namespace vorrel {

class OnboardingState;
class Preferences;

/// The window of the welcome guide. Closing it records nothing, and it comes back as it was left.
class OnboardingWindowController {
public:
    /// `state` and `preferences` must outlive it.
    OnboardingWindowController(OnboardingState& state, Preferences& preferences, OnboardingOperations operations);
    ~OnboardingWindowController();

    /// Brings it to the front, centred unless it is showing already.
    void show();
    void close();

    /// It follows the state while hidden too, so it can be rendered off screen.
    QWidget& window() { return *window_; }

private:
    std::unique_ptr<QWidget> window_;
};

}  // namespace vorrel

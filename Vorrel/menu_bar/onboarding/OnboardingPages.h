#pragma once

#include "Vorrel/menu_bar/onboarding/OnboardingOperations.h"

class QWidget;

namespace vorrel {

class OnboardingState;
class Preferences;

/// The heading and the page of the step that `state` is on. The controls follow the state; the texts that name a
/// shortcut are those of this moment. The arguments must outlive it.
QWidget* onboardingPage(OnboardingState& state, Preferences& preferences, const OnboardingOperations& operations);

}  // namespace vorrel

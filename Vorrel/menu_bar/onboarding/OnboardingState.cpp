#include "Vorrel/menu_bar/onboarding/OnboardingState.h"

namespace vorrel {

bool OnboardingState::canContinue() const {
    switch (step()) {
    case OnboardingStep::privacy: return privacyAcknowledged();
    case OnboardingStep::shortcut: return !shortcutConflict();
    case OnboardingStep::accessibility:
    case OnboardingStep::workflows: return true;
    case OnboardingStep::firstWin: break;
    }
    return false;
}

void OnboardingState::advance() {
    if (canContinue()) setStep(OnboardingStep(static_cast<int>(step()) + 1));
}

void OnboardingState::goBack() {
    if (step() != OnboardingStep::privacy) setStep(OnboardingStep(static_cast<int>(step()) - 1));
}

void OnboardingState::reset() {
    values_ = {};
    emit changed();
}

bool OnboardingState::isFirstWinReady() const {
    return step() == OnboardingStep::firstWin && capturedItemCount() >= clipsForFirstWin;
}

void OnboardingState::completeFirstWin() {
    if (isFirstWinReady()) skip();
}

void OnboardingState::skip() {
    if (isComplete()) return;
    assign(values_.isComplete, true);
    onComplete_();
}

}  // namespace vorrel

#include "Vorrel/menu_bar/onboarding/OnboardingWindowController.h"

#include "Vorrel/menu_bar/onboarding/OnboardingView.h"
#include "Vorrel/ui/Placement.h"

namespace vorrel {

OnboardingWindowController::OnboardingWindowController(OnboardingState& state, Preferences& preferences,
                                                       OnboardingOperations operations)
    : window_(std::make_unique<OnboardingView>(state, preferences, std::move(operations))) {
    window_->setWindowTitle("Welcome to Vorrel");
    window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

OnboardingWindowController::~OnboardingWindowController() = default;

void OnboardingWindowController::show() {
    ui::bringForward(*window_);
}

void OnboardingWindowController::close() {
    window_->hide();
}

}  // namespace vorrel

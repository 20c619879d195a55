// The welcome guide.

#include "Vorrel/runtime/AppRuntime.h"
#include "Vorrel/runtime/WindowActivation.h"

namespace vorrel {

void AppRuntime::showOnboarding(bool restart) {
    if (restart) onboardingState_.reset();
    if (!onboardingWindow_) onboardingWindow_.emplace(onboardingState_, preferences_, onboardingOperations());
    onboardingWindow_->show();
    activateWhenShown(onboardingWindow_->window(), focus_);
}

OnboardingOperations AppRuntime::onboardingOperations() {
    return {
        .isAccessibilityTrusted = [this] { return accessibility_.isTrusted(); },
        .requestAccessibility = [this] { accessibility_.requestAccess(); },
        .loadHistoryCount =
            [this](Reply<std::int64_t> reply) { storage_.ask(&ClipboardHistory::count, std::move(reply)); },
        .openFirstWin = [this] { showLauncher(); },
    };
}

void AppRuntime::finishOnboarding() {
    preferences_.onboardingCompleted.set(true);
    if (onboardingWindow_) onboardingWindow_->close();
}

}  // namespace vorrel

#pragma once

#include <QWidget>

#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/services/HotkeyCombination.h"

namespace vorrel {

/// A picture of the launcher that tells the story of one step of the guide. It shows no real clip and takes no input.
class OnboardingDemoCanvas : public QWidget {
public:
    OnboardingDemoCanvas(OnboardingStep step, const HotkeyCombination& openShortcut,
                         const HotkeyCombination& pasteNextShortcut, std::int64_t capturedCount);
};

}  // namespace vorrel

#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include "Vorrel/menu_bar/onboarding/OnboardingState.h"

namespace vorrel {

/// The five steps of the guide in a line, with the current one in its colour.
class StepRail : public QWidget {
public:
    StepRail();

    void setStep(OnboardingStep step);

    /// The labels of the steps before and after the current one, and the steps' numbers. Over the lightest part of
    /// the backdrop behind the rail each keeps a contrast of 4.5:1.
    static constexpr QColor passedInk{255, 255, 255, 153};
    static constexpr QColor aheadInk{255, 255, 255, 141};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnboardingStep step_ = OnboardingStep::privacy;
    OnboardingStep previous_ = step_;
    QVariantAnimation fade_{this};
};

}  // namespace vorrel

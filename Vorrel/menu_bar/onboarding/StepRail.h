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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnboardingStep step_ = OnboardingStep::privacy;
    OnboardingStep previous_ = step_;
    QVariantAnimation fade_{this};
};

}  // namespace vorrel

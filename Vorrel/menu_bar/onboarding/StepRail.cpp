#include "Vorrel/menu_bar/onboarding/StepRail.h"

#include <QPainter>

#include <utility>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"

namespace vorrel {
namespace {

struct Pill {
    const char* label;
    QColor color;
};

constexpr std::array<Pill, allOnboardingSteps.size()> pills{{
    {"Private", VorrelTheme::success},
    {"Paste", VorrelTheme::accent},
    {"Summon", VorrelTheme::accentViolet},
    {"Keep", VorrelTheme::accentCoral},
    {"Deliver", VorrelTheme::accentTeal},
}};
constexpr int numberWidth = 18;
constexpr int pillGap = 14;

const Pill& pillOf(OnboardingStep step) {
    return pills.at(static_cast<std::size_t>(step));
}

// At its widest, so that the line stands still when the step changes.
int labelWidth(OnboardingStep step) {
    return ui::textWidth(pillOf(step).label, ui::caption.semibold());
}

QColor labelColor(OnboardingStep step, OnboardingStep current, const QPalette& palette) {
    if (step == current) return VorrelTheme::legible(pillOf(step).color, palette);
    return step < current ? StepRail::passedInk : StepRail::aheadInk;
}

}  // namespace

StepRail::StepRail() {
    int width = -pillGap;
    for (const OnboardingStep step : allOnboardingSteps) width += numberWidth + labelWidth(step) + pillGap;
    setFixedSize(width, 20);
    fade_.setDuration(320);
    fade_.setEasingCurve(QEasingCurve::OutCubic);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void StepRail::setStep(OnboardingStep step) {
    previous_ = std::exchange(step_, step);
    ui::described(this, QString("Setup step %1 of %2").arg(static_cast<int>(step) + 1).arg(pills.size()));
    fade_.stop();
    if (isVisible() && !VorrelTheme::reducesMotion()) fade_.start();
    update();
}

void StepRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::Canvas canvas(painter, palette());
    const double progress = fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toDouble() : 1;
    QRect line = rect();
    for (const OnboardingStep step : allOnboardingSteps) {
        const QString number = QString::asprintf("%02d", static_cast<int>(step) + 1);
        canvas.text(ui::takeLeft(line, numberWidth), number, ui::caption2, aheadInk);
        canvas.text(ui::takeLeft(line, labelWidth(step), pillGap), pillOf(step).label,
                    step == step_ ? ui::caption.semibold() : ui::caption,
                    blend(labelColor(step, previous_, palette()), labelColor(step, step_, palette()), progress));
    }
}

}  // namespace vorrel

#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "Vorrel/menu_bar/onboarding/OnboardingOperations.h"
#include "Vorrel/menu_bar/onboarding/OnboardingState.h"

class QBoxLayout;
class QScrollArea;

namespace vorrel {

class Preferences;
class StepRail;
namespace ui {
class Button;
}

/// The welcome guide: the steps, a picture of the launcher, and a card with the current page. It is always dark.
class OnboardingView : public QWidget {
public:
    /// `state` and `preferences` must outlive it.
    OnboardingView(OnboardingState& state, Preferences& preferences, OnboardingOperations operations);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* makeCard();
    void follow();
    void followPreferences();
    void showPage();
    void sayStep();
    /// Why the primary button is off, for a reader.
    QString whyNotOn() const;
    void fit();
    void proceed();
    void startOrStopPolling();
    void pollFirstWin();

    OnboardingState& state_;
    Preferences& preferences_;
    OnboardingOperations operations_;
    std::optional<OnboardingStep> shownStep_;
    StepRail* rail_;
    QBoxLayout* canvasSlot_;
    QBoxLayout* pageSlot_;
    QScrollArea* pageScroller_;
    QWidget* card_;
    ui::Button* back_;
    ui::Button* skip_;
    ui::Button* primary_;
    QImage backdrop_;
    QTimer poll_;
};

}  // namespace vorrel

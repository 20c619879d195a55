#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "Vorrel/services/HotkeyConfiguration.h"

namespace vorrel {

enum class OnboardingStep { privacy, accessibility, shortcut, workflows, firstWin };

inline constexpr std::array allOnboardingSteps{OnboardingStep::privacy, OnboardingStep::accessibility,
                                               OnboardingStep::shortcut, OnboardingStep::workflows,
                                               OnboardingStep::firstWin};

/// Where the user stands in the welcome guide, and the rules for moving on. Main thread only.
class OnboardingState : public QObject {
    Q_OBJECT

public:
    static constexpr int clipsForFirstWin = 3;

    /// `onComplete` is called once when the guide is finished or skipped, and once more after each `reset`.
    explicit OnboardingState(std::function<void()> onComplete) : onComplete_(std::move(onComplete)) {}

    OnboardingStep step() const { return values_.step; }
    bool privacyAcknowledged() const { return values_.privacyAcknowledged; }
    std::optional<HotkeyRole> shortcutConflict() const { return values_.shortcutConflict; }
    std::int64_t capturedItemCount() const { return values_.capturedItemCount; }
    bool isComplete() const { return values_.isComplete; }

    /// Jumps there, whatever the rules say.
    void setStep(OnboardingStep step) { assign(values_.step, step); }
    void setPrivacyAcknowledged(bool acknowledged) { assign(values_.privacyAcknowledged, acknowledged); }
    void setShortcutConflict(std::optional<HotkeyRole> role) { assign(values_.shortcutConflict, role); }
    void setCapturedItemCount(std::int64_t count) { assign(values_.capturedItemCount, count); }

    bool canContinue() const;
    void advance();
    void goBack();
    void reset();

    bool isFirstWinReady() const;
    /// Does nothing unless `isFirstWinReady`.
    void completeFirstWin();
    void skip();

signals:
    void changed();

private:
    struct Values {
        OnboardingStep step = OnboardingStep::privacy;
        bool privacyAcknowledged = false;
        std::optional<HotkeyRole> shortcutConflict;
        std::int64_t capturedItemCount = 0;
        bool isComplete = false;
    };

    template <typename Value>
    void assign(Value& field, Value value) {
        if (field == value) return;
        field = value;
        emit changed();
    }

    Values values_;
    std::function<void()> onComplete_;
};

}  // namespace vorrel

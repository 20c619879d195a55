#pragma once

#include <QPushButton>

#include "Vorrel/services/HotkeyCombination.h"
#include "Vorrel/services/Preference.h"

namespace vorrel {

/// Shows a global shortcut and, once clicked, takes the next combination in its place. While it records it holds the
/// whole keyboard, since a combination that is already someone's shortcut would never arrive otherwise.
class ShortcutRecorderView : public QPushButton {
public:
    /// `combination` must outlive it. `label` is its accessible name and its identifier.
    ShortcutRecorderView(Preference<HotkeyCombination>& combination, const QString& label);

    bool isRecording() const { return state_ == State::recording; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// The keyboard is kept until the last key is up: held a little long, it would set off the new shortcut.
    enum class State { idle, recording, awaitingRelease };

    void record(const QKeyEvent& press);
    void enter(State state);
    void refresh();

    Preference<HotkeyCombination>& combination_;
    State state_ = State::idle;
};

}  // namespace vorrel

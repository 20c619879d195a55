#pragma once

#include <memory>

#include "platform/x11/DisplayError.h"

namespace vorrel {

enum class PasteChord { controlV, controlShiftV };

/// What became of a paste keystroke.
enum class PasteSending {
    sent,
    /// The keymap has no key for one of the chord's keys, so nothing was sent.
    unspellable,
    /// The server did not take it.
    failed,
};

/// Presses the paste keys for the user. All of it may be called from any thread, and waits for the X server only.
class SyntheticKeyboard {
public:
    /// Throws Error<DisplayError>.
    SyntheticKeyboard();
    ~SyntheticKeyboard();

    /// Whether the server takes key presses from programs. It costs no round trip.
    bool isAvailable() const;

    /// Whether some program, a password prompt say, has taken the whole keyboard. Asking disturbs nobody.
    bool isHeldByAnotherClient() const;

    /// Sends exactly `chord` to the focused window, whatever keys the user is holding. Held modifiers count again
    /// afterwards, so that the user can repeat a shortcut without letting go of them.
    PasteSending sendPaste(PasteChord chord);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorrel

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <deque>
#include <functional>
#include <map>

#include "platform/x11/KeyRepeat.h"

class QKeyEvent;

namespace vorrel::ui {

/// Installed on the application, as an event filter and a native one, it makes held keys safe in all our windows. A
/// press says in `isAutoRepeat()` whether it repeats, whatever Qt guessed, and a key that went down before its window
/// had the focus doesn't repeat into it at all: neither the letter of a global shortcut, nor the Enter that opened a
/// sheet.
///
/// A repeat is what the X server reports as one (`x11::KeyRepeatDetector`), read from its own events as they come. A
/// screen reader's bridge passes every key event on later, without its time, so each press is matched with what the
/// server said of that key's presses, in order.
class KeyRepeatFilter : public QObject, public QAbstractNativeEventFilter {
public:
    /// `repeatDelay` answers the keyboard's repeat delay in milliseconds; by default the X server's.
    explicit KeyRepeatFilter(QObject* parent = nullptr, const std::function<std::uint32_t()>& repeatDelay = {});

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the server said of one press.
    struct Verdict {
        quint64 time = 0;
        bool isRepeat = false;
    };

    bool filterPress(QObject& window, const QKeyEvent& press);
    bool isRepeat(const QKeyEvent& press);

    /// The key that went down last in the focused window, until we know that it came up.
    quint32 heldCode_ = 0;
    bool isResending_ = false;
    /// Of the events that our windows see, and of those that the server sent.
    x11::KeyRepeatDetector repeats_;
    x11::KeyRepeatDetector serverRepeats_;
    /// For each key, the presses that the server sent and no window has seen yet.
    std::map<quint32, std::deque<Verdict>> verdicts_;
};

}  // namespace vorrel::ui

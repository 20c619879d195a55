#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <deque>
#include <map>

#include "platform/x11/KeyRepeat.h"

class QKeyEvent;

namespace vorrel::ui {

/// Installed on the application, as an event filter and a native one, it makes held keys safe in all our windows. A
/// press that repeats always says so in `isAutoRepeat()`, and a key that went down before its window had the focus
/// doesn't repeat into it at all: neither the letter of a global shortcut, nor the Enter that opened a sheet.
///
/// A repeat is what the X server reports as one (`x11::repeatsHeldKey`), read from its own events as they come. A
/// screen reader's bridge passes every key event on later, without its time, so each press is matched with what the
/// server said of that key's presses, in order.
class KeyRepeatFilter : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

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
    x11::KeyStroke lastRelease_;
    x11::KeyStroke lastServerRelease_;
    /// For each key, the presses that the server sent and no window has seen yet.
    std::map<quint32, std::deque<Verdict>> verdicts_;
};

}  // namespace vorrel::ui

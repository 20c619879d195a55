#include "Vorrel/ui/KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "Vorrel/ui/QtX11Connection.h"

namespace vorrel::ui {
namespace {

/// More than a screen reader ever keeps waiting; keys that it keeps for itself don't pile up.
constexpr std::size_t verdictsKept = 64;

std::uint32_t serverRepeatDelay() {
    xcb_connection_t* connection = qtX11Connection();
    return connection ? x11::repeatDelayOf(connection) : 0;
}

}  // namespace

KeyRepeatFilter::KeyRepeatFilter(QObject* parent, const std::function<std::uint32_t()>& repeatDelay)
    : QObject(parent),
      repeats_(repeatDelay ? repeatDelay : serverRepeatDelay),
      serverRepeats_(repeatDelay ? repeatDelay : serverRepeatDelay) {}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto key = x11::keyEventOf(message);
    if (!key) return false;
    if (!key->isPress) {
        serverRepeats_.released(key->stroke);
        return false;
    }
    auto& verdicts = verdicts_[key->stroke.code];
    if (verdicts.size() == verdictsKept) verdicts.pop_front();
    verdicts.push_back({key->stroke.time, serverRepeats_.pressed(key->stroke)});
    return false;
}

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event) {
    // A window sees each key once, before any of its widgets.
    if (!watched->isWindowType()) return false;
    if (event->type() == QEvent::FocusIn) heldCode_ = 0;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.nativeScanCode() == 0 || isResending_) return false;
    if (key.type() == QEvent::KeyPress) return filterPress(*watched, key);
    // A release that no press followed was a real one.
    if (repeats_.lastRelease().code == heldCode_) heldCode_ = 0;
    repeats_.released({key.nativeScanCode(), key.timestamp()});
    return false;
}

// Qt tells a repeat only if its press is in the queue by the time it reads the release, which on a busy machine it
// often isn't.
bool KeyRepeatFilter::isRepeat(const QKeyEvent& press) {
    const x11::KeyStroke stroke{press.nativeScanCode(), press.timestamp()};
    const bool repeatsLastRelease = repeats_.pressed(stroke);
    auto& verdicts = verdicts_[stroke.code];
    while (!verdicts.empty()) {
        const Verdict verdict = verdicts.front();
        verdicts.pop_front();
        // A press that no window saw has left its verdict behind.
        if (stroke.time == 0 || stroke.time == verdict.time) return verdict.isRepeat;
    }
    // Sent by a program, not by the server.
    return repeatsLastRelease || press.isAutoRepeat();
}

bool KeyRepeatFilter::filterPress(QObject& window, const QKeyEvent& press) {
    const quint32 code = press.nativeScanCode();
    const bool isRepeat = this->isRepeat(press);
    if (!isRepeat) heldCode_ = code;
    if (isRepeat && code != heldCode_) return true;
    if (press.isAutoRepeat() == isRepeat) return false;

    // Qt also takes a press that follows a release within a few milliseconds for a repeat.
    QKeyEvent corrected(press.type(), press.key(), press.modifiers(), code, press.nativeVirtualKey(),
                        press.nativeModifiers(), press.text(), isRepeat);
    const QScopedValueRollback resending(isResending_, true);
    QCoreApplication::sendEvent(&window, &corrected);
    return true;
}

}  // namespace vorrel::ui

#include "Vorrel/ui/KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <utility>

namespace vorrel::ui {
namespace {

/// More than a screen reader ever keeps waiting; keys that it keeps for itself don't pile up.
constexpr std::size_t verdictsKept = 64;

}  // namespace

bool KeyRepeatFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto key = x11::keyEventOf(message);
    if (!key) return false;
    if (!key->isPress) {
        lastServerRelease_ = key->stroke;
        return false;
    }
    auto& verdicts = verdicts_[key->stroke.code];
    if (verdicts.size() == verdictsKept) verdicts.pop_front();
    verdicts.push_back({key->stroke.time, x11::repeatsHeldKey(std::exchange(lastServerRelease_, {}), key->stroke)});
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
    if (lastRelease_.code == heldCode_) heldCode_ = 0;
    lastRelease_ = {key.nativeScanCode(), key.timestamp()};
    return false;
}

// Qt tells a repeat only if its press is in the queue by the time it reads the release, which on a busy machine it
// often isn't.
bool KeyRepeatFilter::isRepeat(const QKeyEvent& press) {
    const x11::KeyStroke stroke{press.nativeScanCode(), press.timestamp()};
    const bool repeatsLastRelease = x11::repeatsHeldKey(std::exchange(lastRelease_, {}), stroke);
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
    if (!isRepeat(press)) {
        heldCode_ = code;
        return false;
    }
    if (code != heldCode_) return true;
    if (press.isAutoRepeat()) return false;

    QKeyEvent repeat(press.type(), press.key(), press.modifiers(), code, press.nativeVirtualKey(),
                     press.nativeModifiers(), press.text(), true);
    const QScopedValueRollback resending(isResending_, true);
    QCoreApplication::sendEvent(&window, &repeat);
    return true;
}

}  // namespace vorrel::ui

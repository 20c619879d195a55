#include "Vorrel/ui/KeyRepeatFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace vorrel::ui {

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event) {
    // A window sees each key once, before any of its widgets.
    if (!watched->isWindowType()) return false;
    if (event->type() == QEvent::FocusIn) heldCode_ = 0;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.nativeScanCode() == 0) return false;
    if (key.type() == QEvent::KeyPress) return filterPress(*watched, key);
    // A release that no press followed was a real one.
    if (lastRelease_.code == heldCode_) heldCode_ = 0;
    lastRelease_ = {key.nativeScanCode(), key.timestamp()};
    return false;
}

// Qt tells a repeat only if its press is in the queue by the time it reads the release, which on a busy machine it
// often isn't.
bool KeyRepeatFilter::filterPress(QObject& window, const QKeyEvent& press) {
    const quint32 code = press.nativeScanCode();
    if (!x11::repeatsHeldKey(std::exchange(lastRelease_, {}), {code, press.timestamp()}) && !press.isAutoRepeat()) {
        heldCode_ = code;
        return false;
    }
    if (code != heldCode_) return true;
    if (press.isAutoRepeat()) return false;

    QKeyEvent repeat(press.type(), press.key(), press.modifiers(), code, press.nativeVirtualKey(),
                     press.nativeModifiers(), press.text(), true);
    QCoreApplication::sendEvent(&window, &repeat);
    return true;
}

}  // namespace vorrel::ui

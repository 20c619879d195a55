#pragma once

#include <QObject>

#include "platform/x11/KeyRepeat.h"

class QKeyEvent;

namespace vorrel::ui {

/// Installed on the application, it makes held keys safe in all our windows. A press that repeats always says so in
/// `isAutoRepeat()`, and a key that went down before its window had the focus doesn't repeat into it at all: neither
/// the letter of a global shortcut, nor the Enter that opened a sheet. A repeat is what the X server reports as one
/// (`x11::repeatsHeldKey`), or what Qt found to be one; a press whose time is not known is a press unless Qt says
/// otherwise, for a screen reader's bridge hands every key on without its time.
class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterPress(QObject& window, const QKeyEvent& press);

    /// The key that went down last in the focused window, until we know that it came up.
    quint32 heldCode_ = 0;
    x11::KeyStroke lastRelease_;
};

}  // namespace vorrel::ui

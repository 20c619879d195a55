#pragma once

#include <QObject>

class QKeyEvent;

namespace vorrel::ui {

/// Installed on the application, it makes held keys safe in all our windows. A press that repeats always says so in
/// `isAutoRepeat()`, and a key that went down before its window had the focus doesn't repeat into it at all: neither
/// the letter of a global shortcut, nor the Enter that opened a sheet.
class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Stroke {
        quint32 code = 0;
        quint64 time = 0;

        bool operator==(const Stroke&) const = default;
    };

    bool filterPress(QObject& window, const QKeyEvent& press);

    /// The key that went down last in the focused window, until we know that it came up.
    quint32 heldCode_ = 0;
    Stroke lastRelease_;
};

}  // namespace vorrel::ui

#pragma once

#include <QImage>

#include "Vorrel/plating/DisplayLayout.h"
#include "Vorrel/plating/ResolvedWindow.h"
#include "platform/x11/ScreenCamera.h"

namespace vorrel {

/// The screen and its windows at one moment. The user picks from it and the screenshot is cut from it, so the overlay
/// needs no compositor and can never be in the picture.
class FrozenDesktop {
public:
    /// Not on the main thread. Throws std::runtime_error when the screen can't be read.
    explicit FrozenDesktop(DisplayLayout layout);

    const DisplayLayout& layout() const { return layout_; }
    /// All displays, in pixels.
    const QImage& screen() const { return screen_; }
    const ResolvedWindow::List& windows() const { return windows_; }

    /// One of `windows` cut to its shape, with the parts that others covered where its program has drawn them since.
    /// Not on the main thread.
    QImage pictureOf(const ResolvedWindow& window) const;

    /// What a listener hears for one of `windows`: its title, and its application where the title doesn't say it.
    const QString& nameOf(const ResolvedWindow& window) const { return names_.at(window.zOrder); }

private:
    bool isPartlyHidden(const ResolvedWindow& window) const;

    DisplayLayout layout_;
    ScreenCamera camera_;
    QImage screen_;
    std::vector<StackedWindow> stack_;
    ResolvedWindow::List windows_;
    /// By place in the stack.
    std::vector<QString> names_;
};

}  // namespace vorrel

#pragma once

#include <functional>

#include "Vorrel/ui/FloatingSurface.h"

namespace vorrel::ui {

/// Something to look at beside a part of a window. It takes neither the focus nor any key.
class Popover : public FloatingSurface {
public:
    /// It takes the size of `content`. `dismiss` is called for a click on any other of our windows.
    Popover(QWidget* content, QWidget* parent, std::function<void()> dismiss);

    /// Opens level with `anchor`, which is in screen coordinates: right of the parent's window, or left of it if only
    /// that side has room, and always inside the screen.
    void showBeside(const QRect& anchor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> dismiss_;
};

}  // namespace vorrel::ui

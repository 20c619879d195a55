#pragma once

#include <QPointer>

#include <functional>

#include "Vorrel/ui/FloatingSurface.h"

namespace vorrel::ui {

/// A question that covers its parent's window until it is answered. Its owner ends it with `discard`.
class Sheet : public FloatingSurface {
public:
    /// Opens over the parent, which it dims, and inside the screen.
    void present();

protected:
    /// `cancel` is called for Escape, and when the window manager closes the sheet.
    Sheet(QWidget* parent, std::function<void()> cancel);

    void cancel() const { cancel_(); }

    /// Called for an Enter that no control wanted.
    virtual void confirm() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void()> cancel_;
    QPointer<QWidget> shade_;
};

}  // namespace vorrel::ui

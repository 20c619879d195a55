#include "Vorrel/runtime/WindowActivation.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/x11/WindowFocus.h"

namespace vorrel {
namespace {

class PendingActivation : public QObject {
public:
    PendingActivation(QWindow& window, WindowFocus& focus) : QObject(&window), window_(window), focus_(focus) {
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed()) {
            focus_.activate(WindowHandle(window_.winId()));
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

    QWindow& window_;
    WindowFocus& focus_;
};

}  // namespace

void activateWhenShown(QWidget& window, WindowFocus& focus) {
    // Asking at once also fetches a window that is waiting on another virtual desktop.
    focus.activate(WindowHandle(window.winId()));
    if (!window.windowHandle()->isExposed()) new PendingActivation(*window.windowHandle(), focus);
}

}  // namespace vorrel

#include "Vorrel/plating/SelectionOverlayController.h"

#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <utility>

#include "Vorrel/plating/PlatingLog.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const FrozenDesktop> freeze(const DisplayLayout& layout) {
    try {
        return std::make_shared<FrozenDesktop>(layout);
    } catch (const std::exception& error) {
        qCCritical(platingLog, "The screen could not be captured: %s", error.what());
        return nullptr;
    }
}

}  // namespace

SelectionOverlayController::SelectionOverlayController() {
    // The frozen picture no longer fits the displays.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { finish({}); });
}

void SelectionOverlayController::begin(SelectionMode mode, Completion completion) {
    if (session_) return completion({}, nullptr);
    session_ = std::make_unique<QObject>();
    completion_ = std::move(completion);
    mode_ = mode;
    hop(
        queue_, session_.get(), [layout = DisplayLayout::current()] { return freeze(layout); },
        [this](std::shared_ptr<const FrozenDesktop> desktop) { show(std::move(desktop)); });
}

void SelectionOverlayController::finish(const PrecisionSelection& selection) {
    if (!session_) return;
    session_.reset();
    for (auto& window : std::exchange(windows_, {})) {
        window->setKeyboardGrabEnabled(false);
        window->hide();
        // This may be running inside one of its event handlers.
        window.release()->deleteLater();
    }
    // The pause lets the windows underneath redraw before anyone acts on the answer.
    QTimer::singleShot(80ms, this,
                       [completion = std::exchange(completion_, {}), selection, desktop = std::move(desktop_)] {
                           completion(selection, desktop);
                       });
}

void SelectionOverlayController::show(std::shared_ptr<const FrozenDesktop> desktop) {
    if (!desktop || QGuiApplication::screens().empty()) return finish({});
    desktop_ = std::move(desktop);
    for (QScreen* screen : QGuiApplication::screens()) {
        OverlayWindow* window = windows_.emplace_back(std::make_unique<OverlayWindow>(*screen, desktop_, mode_)).get();
        connect(window, &OverlayWindow::finished, session_.get(), [this](const auto& selection) { finish(selection); });
        connect(window, &OverlayWindow::modeSwitchRequested, session_.get(), [this] { switchMode(); });
        window->setVisible(true);
    }
    grabKeyboard();
}

void SelectionOverlayController::grabKeyboard() {
    // The shortcut that opened the overlay holds the keyboard until its key is released.
    if (!windows_.front()->setKeyboardGrabEnabled(true)) {
        QTimer::singleShot(15ms, session_.get(), [this] { grabKeyboard(); });
    }
}

void SelectionOverlayController::switchMode() {
    if (mode_ == SelectionMode::precision) return;
    mode_ = mode_ == SelectionMode::window ? SelectionMode::area : SelectionMode::window;
    for (const auto& window : windows_) window->setMode(mode_);
}

}  // namespace vorrel

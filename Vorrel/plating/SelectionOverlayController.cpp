#include "Vorrel/plating/SelectionOverlayController.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <utility>

#include "Vorrel/plating/PlatingLog.h"
#include "Vorrel/ui/Accessibility.h"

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

/// What the keys do, said as the overlay opens and as its mode changes.
std::string_view instructionsFor(SelectionMode mode) {
    switch (mode) {
    case SelectionMode::precision:
        return "Pick a window or an area. Tab moves to the next window, the arrow keys move an area, and Return "
               "takes it.";
    case SelectionMode::window:
        return "Window mode. Tab moves to the next window and Return takes it. Space picks an area instead.";
    case SelectionMode::area:
        return "Area mode. The arrow keys move the area, Shift with them resizes it, and Return takes it. Space "
               "picks a window instead.";
    }
    return {};
}

KeyboardPick keyboardPickOn(const FrozenDesktop& desktop) {
    std::vector<KeyboardPick::Window> windows;
    for (const ResolvedWindow& window : desktop.windows()) windows.push_back({window, desktop.nameOf(window)});
    const auto& displays = desktop.layout().displays;
    const QRectF screen = std::accumulate(displays.begin(), displays.end(), QRectF(), std::bit_or<>());
    return {std::move(windows), screen, displays.front()};
}

}  // namespace

SelectionOverlayController::SelectionOverlayController() {
    // The frozen picture no longer fits the displays.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { finish({}); });
}

void SelectionOverlayController::begin(SelectionMode mode, Completion completion) {
    if (session_) return completion({}, desktop_);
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
    keys_.reset();
    announcementHold_.reset();
    for (auto& window : std::exchange(windows_, {})) {
        window->setKeyboardGrabEnabled(false);
        window->hide();
        // This may be running inside one of its event handlers.
        window.release()->deleteLater();
    }
    // The pause lets the windows underneath redraw before anyone acts on the answer, and the reader say the window
    // that has the keyboard again before the cancel.
    QTimer::singleShot(80ms, this,
                       [completion = std::exchange(completion_, {}), selection, desktop = std::move(desktop_)] {
                           if (selection.kind == PrecisionSelection::Kind::cancelled && desktop)
                               ui::announce("Screenshot cancelled.");
                           completion(selection, desktop);
                       });
}

void SelectionOverlayController::show(std::shared_ptr<const FrozenDesktop> desktop) {
    if (!desktop || QGuiApplication::screens().empty()) return finish({});
    desktop_ = std::move(desktop);
    keys_.emplace(keyboardPickOn(*desktop_));
    // The reader says the overlay's window as it takes the keyboard, and would cut short what was said before.
    announcementHold_.emplace();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, session_.get(), [this](QWindow* focused) {
        if (std::ranges::any_of(windows_, [&](const auto& window) { return window.get() == focused; }))
            announcementHold_.reset();
    });
    for (QScreen* screen : QGuiApplication::screens()) {
        OverlayWindow* window = windows_.emplace_back(std::make_unique<OverlayWindow>(*screen, desktop_, mode_)).get();
        connect(window, &OverlayWindow::finished, session_.get(), [this](const auto& selection) { finish(selection); });
        connect(window, &OverlayWindow::keyPressed, session_.get(),
                [this](int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat) {
                    handleKey(key, modifiers, isAutoRepeat);
                });
        window->setVisible(true);
    }
    grabKeyboard();
    ui::announce(instructionsFor(mode_));
}

void SelectionOverlayController::grabKeyboard() {
    // The shortcut that opened the overlay holds the keyboard until its key is released.
    if (!windows_.front()->setKeyboardGrabEnabled(true)) {
        QTimer::singleShot(15ms, session_.get(), [this] { grabKeyboard(); });
        return;
    }
    qCDebug(platingLog, "The selection overlay has the keyboard.");
}

void SelectionOverlayController::switchMode() {
    if (mode_ == SelectionMode::precision) return;
    mode_ = mode_ == SelectionMode::window ? SelectionMode::area : SelectionMode::window;
    keys_->reset();
    for (const auto& window : windows_) window->setMode(mode_);
    ui::announce(instructionsFor(mode_));
}

void SelectionOverlayController::handleKey(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat) {
    announcementHold_.reset();
    if (key == Qt::Key_Escape) return finish({});
    if (key == Qt::Key_Space) {
        if (!isAutoRepeat) switchMode();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (const auto selection = keys_->selection(mode_)) return finish(*selection);
        ui::announce(instructionsFor(mode_));
    } else if (const auto spoken = keys_->press(key, modifiers, mode_)) {
        for (const auto& window : windows_) window->choose(keys_->highlight().value());
        ui::announce(spoken->toStdString());
    }
}

}  // namespace vorrel

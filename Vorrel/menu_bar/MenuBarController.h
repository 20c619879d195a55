#pragma once

#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include "Vorrel/menu_bar/MenuBarOperations.h"
#include "Vorrel/menu_bar/StatusItemAppearance.h"

class QSystemTrayIcon;

namespace vorrel {

class CommandCenterPopoverController;
namespace ui {
class Menu;
}

/// The icon in the system tray. A click toggles the command center; a right click, or one with Ctrl, opens a menu.
/// Main thread only.
class MenuBarController : public QObject {
public:
    /// Shows nothing and calls no operation yet. `commandCenter` must outlive it.
    MenuBarController(MenuBarOperations operations, CommandCenterPopoverController& commandCenter);
    ~MenuBarController() override;

    /// Makes the icon unless it exists. While no tray takes it, it is made again a few times.
    void installStatusItem();
    /// Showing installs the icon if need be.
    void setIconHidden(bool hidden);
    bool isIntentionallyHidden() const { return isIntentionallyHidden_; }
    /// How long ago the icon was last asked to show; none while it is hidden or before it is made.
    std::optional<std::chrono::steady_clock::duration> timeShown() const;
    /// Whether a tray exists and shows the icon.
    bool isStatusItemInMenuBar() const;

    /// Call it when anything that the operations answer has changed. An open command center follows too.
    void updateStatusItemAppearance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createStatusItem();
    void verifyPlacement();
    void handleStatusItemClick();
    void showFallbackMenu();
    void showNewFigures();
    void logSummary() const;

    static constexpr int placementAttempts = 5;

    MenuBarOperations operations_;
    CommandCenterPopoverController& commandCenter_;
    std::unique_ptr<ui::Menu> fallbackMenu_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    std::optional<StatusItemState> shownState_;
    QTimer placementCheck_;
    int placementAttemptsRemaining_ = placementAttempts;
    bool isIntentionallyHidden_ = false;
    std::chrono::steady_clock::time_point shownAt_;
};

}  // namespace vorrel

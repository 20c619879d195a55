#include "Vorrel/menu_bar/MenuBarController.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>
#include <utility>

#include "Vorrel/menu_bar/CommandCenterPopoverController.h"
#include "Vorrel/menu_bar/FallbackMenu.h"
#include "Vorrel/menu_bar/MenuBarLog.h"

namespace vorrel {
namespace {

constexpr std::chrono::milliseconds firstCheckDelay{250};
constexpr std::chrono::milliseconds recheckDelay{350};

StatusItemState stateOf(const MenuBarOperations& operations) {
    if (!operations.isOpenShortcutRegistered()) return StatusItemState::shortcutUnavailable;
    return operations.isCapturePaused() ? StatusItemState::paused : StatusItemState::capturing;
}

}  // namespace

MenuBarController::MenuBarController(MenuBarOperations operations, CommandCenterPopoverController& commandCenter)
    : operations_(std::move(operations)), commandCenter_(commandCenter) {
    fallbackMenu_ = std::make_unique<ui::Menu>([this] {
        commandCenter_.close();
        operations_.requestDiagnosticsRefresh([controller = QPointer(this)] {
            if (controller) controller->showNewFigures();
        });
        updateStatusItemAppearance();
        logSummary();
        return fallbackMenuEntries(operations_);
    });
    // Else the click that closes the menu, if it is on the icon, would count as a click on that.
    fallbackMenu_->setAttribute(Qt::WA_NoMouseReplay);
    placementCheck_.setSingleShot(true);
    connect(&placementCheck_, &QTimer::timeout, this, &MenuBarController::verifyPlacement);
    connect(&commandCenter, &CommandCenterPopoverController::menuRequested, this, &MenuBarController::showFallbackMenu);
    qApp->installEventFilter(this);
}

MenuBarController::~MenuBarController() = default;

void MenuBarController::installStatusItem() {
    if (statusItem_) return;
    createStatusItem();
    placementCheck_.start(firstCheckDelay);
}

void MenuBarController::createStatusItem() {
    statusItem_.reset();
    statusItem_ = std::make_unique<QSystemTrayIcon>();
    // A tray that draws the menu itself may not open an empty one.
    fallbackMenu_->setEntries(fallbackMenuEntries(operations_));
    statusItem_->setContextMenu(fallbackMenu_.get());
    connect(statusItem_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) handleStatusItemClick();
    });
    shownState_.reset();
    updateStatusItemAppearance();
    statusItem_->show();
}

void MenuBarController::setIconHidden(bool hidden) {
    if (!hidden && (isIntentionallyHidden_ || !statusItem_)) shownAt_ = std::chrono::steady_clock::now();
    isIntentionallyHidden_ = hidden;
    if (!statusItem_) {
        if (!hidden) installStatusItem();
        return;
    }
    statusItem_->setVisible(!hidden);
    if (hidden) return;
    placementAttemptsRemaining_ = placementAttempts;
    placementCheck_.start(firstCheckDelay);
}

std::optional<std::chrono::steady_clock::duration> MenuBarController::timeShown() const {
    if (isIntentionallyHidden_ || !statusItem_) return std::nullopt;
    return std::chrono::steady_clock::now() - shownAt_;
}

bool MenuBarController::isStatusItemInMenuBar() const {
    return statusItem_ && statusItem_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void MenuBarController::verifyPlacement() {
    if (isIntentionallyHidden_ || isStatusItemInMenuBar()) return;
    if (placementAttemptsRemaining_ < 1) {
        qCCritical(menuBarLog, "Status item never received a menu-bar slot; giving up after retries.");
        return;
    }
    --placementAttemptsRemaining_;
    qCInfo(menuBarLog, "Status item was not placed in the menu bar; recreating it.");
    createStatusItem();
    placementCheck_.start(recheckDelay);
}

void MenuBarController::updateStatusItemAppearance() {
    commandCenter_.update();
    if (!statusItem_) return;
    // This runs after every copy, and a new icon is sent to the tray whether it differs or not.
    const StatusItemState state = stateOf(operations_);
    if (std::exchange(shownState_, state) == state) return;
    statusItem_->setIcon(statusItemIcon(state));
    statusItem_->setToolTip(statusItemToolTip(state));
}

// Qt's tray icon drops the second press of a quick pair with the right button, so a menu closed and asked for again at
// once would not come.
bool MenuBarController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || !watched->inherits("QSystemTrayIconSys")) return false;
    if (static_cast<QMouseEvent&>(*event).button() != Qt::RightButton) return false;
    showFallbackMenu();
    return true;
}

void MenuBarController::handleStatusItemClick() {
    // Asked of the server, since a click that a tray passes on comes without its modifiers.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) return showFallbackMenu();
    commandCenter_.toggle(statusItem_->geometry());
}

void MenuBarController::showFallbackMenu() {
    fallbackMenu_->popup(QCursor::pos());
}

// The figures of this opening arrive after it, and at start only once the history is loaded.
void MenuBarController::showNewFigures() {
    if (!fallbackMenu_->isVisible()) return;
    logSummary();
    fallbackMenu_->setEntries(fallbackMenuEntries(operations_));
    // It may have grown, from where it was placed to fit.
    const QRect screen = fallbackMenu_->screen()->availableGeometry();
    QRect frame(fallbackMenu_->pos(), fallbackMenu_->sizeHint());
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    fallbackMenu_->setGeometry(frame);
}

void MenuBarController::logSummary() const {
    qCDebug(menuBarLog) << "Tray menu:" << operations_.diagnosticsSummary().value_or("no figures yet").c_str();
}

}  // namespace vorrel

#include "Vorrel/launcher/LauncherPanelController.h"

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include "Vorrel/launcher/LauncherGeometry.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/launcher/views/LauncherView.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Placement.h"

namespace vorrel {
namespace {

constexpr int resizeMilliseconds = 110;
constexpr std::chrono::milliseconds focusWatchInterval{100};
constexpr std::chrono::seconds unreportedFocusPatience{2};

WindowHandle handleOf(const QWidget& window) {
    return WindowHandle(window.internalWinId());
}

}  // namespace

LauncherPanelController::LauncherPanelController(LauncherViewModel& viewModel, Workspace& workspace, WindowFocus& focus,
                                                 PasteKeystrokeDelivery deliverPasteKeystroke,
                                                 LauncherPanelOverrides overrides)
    : viewModel_(viewModel),
      workspace_(workspace),
      focus_(focus),
      deliverPasteKeystroke_(std::move(deliverPasteKeystroke)),
      overrides_(overrides),
      panel_(viewModel) {
    resizing_.setDuration(resizeMilliseconds);
    resizing_.setEasingCurve(QEasingCurve::OutCubic);
    focusWatch_.setInterval(focusWatchInterval);
    prewarm();

    connect(&viewModel, &LauncherViewModel::changed, this, &LauncherPanelController::follow);
    connect(&viewModel, &LauncherViewModel::closeRequested, this, &LauncherPanelController::hide);
    connect(&viewModel, &LauncherViewModel::requestedPasteSucceeded, this,
            &LauncherPanelController::returnFocusAndPaste);
    // If Qt asks where the window is while the window manager is framing it, it is left believing in the screen's
    // corner, and menus and the preview open there. Asking for the same place again brings a true answer.
    connect(&panel_, &ClipboardLauncherPanel::mapped, this, [this] { panel_.windowHandle()->setGeometry(frame_); });
    connect(&panel_, &ClipboardLauncherPanel::mapped, this, &LauncherPanelController::takeFocus);
    connect(&focusWatch_, &QTimer::timeout, this, &LauncherPanelController::checkFocus);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* window) {
        // The focus may have left again by the time we look.
        if (window && window == panel_.windowHandle()) focusWait_ = {};
        QTimer::singleShot(0, this, &LauncherPanelController::checkFocus);
    });
}

// Makes the native window and loads the fonts now, so that the first opening doesn't pay for them.
void LauncherPanelController::prewarm() {
    const Clips items = viewModel_.visibleItems();
    viewModel_.prepareForPresentation({share(ClipboardItem{}.settingText("Clipboard preview"))}, false);
    workArea_ = ui::workAreaAt(QCursor::pos());
    panel_.resize(contentSize());
    panel_.winId();
    panel_.grab();
    viewModel_.prepareForPresentation(items, false);
    viewModel_.didHide();
}

void LauncherPanelController::show(Clips items, bool isCapturePaused) {
    priorWindow_ = focus_.pasteTarget();
    viewModel_.prepareForPresentation(std::move(items), isCapturePaused);
    // The reader names the field on its own, but not which clip Return would paste, nor why there is none.
    ui::announceSelection(toUtf8(panel_.view().placeText()));
    present();
}

void LauncherPanelController::present() {
    workArea_ = ui::workAreaAt(QCursor::pos());
    frame_ = launcherFrame(contentSize(), workArea_);
    resizing_.stop();
    panel_.setGeometry(frame_);
    focusWait_ = QDeadlineTimer::Forever;
    announcementHold_.emplace();
    if (isVisible()) return takeFocus();
    panel_.show();
}

void LauncherPanelController::hide() {
    if (!isVisible()) return;
    panel_.hide();
    resizing_.stop();
    focusWatch_.stop();
    isFocusLent_ = false;
    announcementHold_.reset();
    viewModel_.didHide();
}

QSize LauncherPanelController::contentSize() const {
    return launcherSize(viewModel_, overrides_.maximumAvailableWidth.value_or(availableLauncherWidth(workArea_)));
}

void LauncherPanelController::follow() {
    const bool closedSheet = std::exchange(hadSheet_, viewModel_.isSheetPresented()) && !hadSheet_;
    if (!isVisible() || !viewModel_.isVisible()) return;
    if (closedSheet) takeFocus();

    const QRect frame = launcherFrame(contentSize(), workArea_);
    if (std::exchange(frame_, frame) == frame) return;
    resizing_.stop();
    if (overrides_.reduceMotion.value_or(VorrelTheme::reducesMotion())) return panel_.setGeometry(frame);
    resizing_.setStartValue(panel_.geometry());
    resizing_.setEndValue(frame);
    resizing_.start();
}

// Qt's own request would be refused: the shortcut that opens the launcher reaches us on another connection, so to the
// window manager it looks as if the user had been working elsewhere since our last input.
void LauncherPanelController::takeFocus() {
    // If Qt thinks that we have the focus still, it won't report its coming, and we could miss a short stay.
    const bool isUnreported = QGuiApplication::focusWindow() == panel_.windowHandle();
    focusWait_ = isUnreported ? QDeadlineTimer(unreportedFocusPatience) : QDeadlineTimer(QDeadlineTimer::Forever);
    announcementHold_.emplace();
    focus_.activate(handleOf(panel_));
    focusWatch_.start();
}

bool LauncherPanelController::hasFocus(const QWidget& window) const {
    return window.isWindow() && window.isVisible() && focus_.hasFocus(handleOf(window));
}

// Qt also reports a loss of focus while any program grabs the keyboard, for a volume key or a change of layout, and
// then says no more if the focus really leaves. So its reports only prompt us to ask the server.
void LauncherPanelController::checkFocus() {
    if (!isVisible()) return;
    const bool isFocused = hasFocus(panel_);
    const bool isFocusedForQt = QGuiApplication::focusWindow() == panel_.windowHandle();
    if (isFocused) focusWait_ = {};
    if (isFocused && isFocusedForQt) {
        if (announcementHold_) presentToAssistiveTechnology();
        announcementHold_.reset();
        return focusWatch_.stop();
    }
    focusWatch_.start();
    if (isFocused || !focusWait_.hasExpired() || isFocusLent_) return;

    // A sheet keeps the launcher open until the user leaves the virtual desktop, which takes the panel off the screen.
    if (viewModel_.isSheetPresented() && panel_.windowHandle()->isExposed()) return;
    const auto children = panel_.findChildren<QWidget*>();
    if (std::ranges::none_of(children, [this](const QWidget* child) { return hasFocus(*child); })) hide();
}

// Qt tells assistive technology of the window and its focus only if it saw the focus leave, which it may not have after
// a paste from the launcher or a short stay elsewhere; a reader that hears of neither loses its place. Told twice, a
// reader says nothing more.
void LauncherPanelController::presentToAssistiveTechnology() {
    QAccessible::State active;
    active.active = true;
    QAccessibleStateChangeEvent activated(&panel_, active);
    QAccessible::updateAccessibility(&activated);
    if (QWidget* focused = panel_.focusWidget()) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

std::optional<WindowHandle> LauncherPanelController::lendFocus() {
    isFocusLent_ = isVisible();
    return isFocusLent_ ? priorWindow_ : std::nullopt;
}

void LauncherPanelController::reclaimFocus() {
    if (std::exchange(isFocusLent_, false)) takeFocus();
}

// If the earlier window has closed, the delay lets the window manager choose the next.
void LauncherPanelController::returnFocusAndPaste() {
    const auto target = priorWindow_ && workspace_.applicationOf(*priorWindow_) ? priorWindow_ : std::nullopt;
    if (target) focus_.activate(*target);
    QTimer::singleShot(pasteDelay, Qt::PreciseTimer, this, [this, target] {
        deliverPasteKeystroke_(target,
                               onMainThread(this, [this](PasteDeliveryResult result) { handlePasteDelivery(result); }));
    });
}

void LauncherPanelController::handlePasteDelivery(PasteDeliveryResult result) {
    if (result == PasteDeliveryResult::posted) return;
    viewModel_.showPasteFallback(result);
    present();
}

}  // namespace vorrel

// What comes onto the clipboard: other programs' copies, and screenshots.

#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/runtime/AppRuntime.h"
#include "Vorrel/support/RuntimeLog.h"
#include "Vorrel/ui/Accessibility.h"

namespace vorrel {

CaptureObservers AppRuntime::captureObservers() {
    const auto publishNotice = [this](CaptureNotice notice) {
        latestCaptureNotice_ = notice;
        menuBar_.updateStatusItemAppearance();
    };
    const auto captureCommitted = [this](Clip clip) {
        pasteStackController_.collectCopy(std::move(clip));
        qCDebug(runtimeLog, "Captured a clip.");
    };
    return {onMainThread(this, publishNotice), onMainThread(this, captureCommitted)};
}

void AppRuntime::applyCapturePause() {
    if (isCapturePaused_) return capture_.monitor().stop([] { qCDebug(runtimeLog, "Capture is paused."); });
    capture_.monitor().start([] { qCDebug(runtimeLog, "Capture is running."); });
}

void AppRuntime::toggleCapturePause() {
    isCapturePaused_ = !isCapturePaused_;
    applyCapturePause();
    menuBar_.updateStatusItemAppearance();
    // The shortcut works from any window, and the tray icon that shows the state may not be seen.
    ui::announce(isCapturePaused_ ? "Capture paused" : "Capture resumed");
}

void AppRuntime::captureAndPlate(CaptureMode mode) try {
    const PlateStyle style = preferences_.plateStyle();
    const bool smartCrop = preferences_.plateSmartCrop.get();
    // The picker has said a cancel already.
    const auto sayOutcome = [](ScreenshotPlatingController::Outcome outcome) {
        using enum ScreenshotPlatingController::Outcome;
        if (outcome == plated) ui::announce("Backdrop added. The framed image is on your clipboard.");
        if (outcome == failed) ui::announce("The backdrop could not be added.");
    };
    if (mode == CaptureMode::window || !preferences_.precisionCapture.get()) {
        platingController_.captureAndPlate(ScreenshotPlatingController::temporaryFile(), mode, style, smartCrop,
                                           sayOutcome);
    } else if (PrecisionCaptureEngine::isScreenCaptureAllowed()) {
        platingController_.beginPlatingSelection(style, smartCrop, sayOutcome);
    } else {
        openSettings(SettingsTab::screenshots);
    }
} catch (const std::system_error& error) {
    qCCritical(runtimeLog, "There is no place for the screenshot: %s", error.what());
}

}  // namespace vorrel

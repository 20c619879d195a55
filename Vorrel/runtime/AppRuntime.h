#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "Vorrel/capture/CapturePipeline.h"
#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "Vorrel/launcher/LauncherPanelController.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/menu_bar/CommandCenterPopoverController.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/menu_bar/MenuBarController.h"
#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/menu_bar/onboarding/OnboardingWindowController.h"
#include "Vorrel/paste_tools/ContextPackController.h"
#include "Vorrel/plating/ScreenshotPlatingController.h"
#include "Vorrel/runtime/HistoryImport.h"
#include "Vorrel/runtime/HistoryStorage.h"
#include "Vorrel/runtime/PasteStackDelivery.h"
#include "Vorrel/services/AccessibilityPermissionService.h"
#include "Vorrel/services/GlobalHotkeyService.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/services/ShortcutBinding.h"
#include "Vorrel/services/UpdateController.h"
#include "Vorrel/settings/SettingsWindowController.h"
#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/Pasteboard.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "platform/x11/WindowFocus.h"
#include "platform/x11/Workspace.h"

class QMessageBox;

namespace vorrel {

/// The running application: it owns every service and connects them, and is the only one to know them all. Each group
/// of private functions has a source file of its own. Main thread only.
class AppRuntime : public QObject {
public:
    /// Builds everything and starts nothing. A service that can't be had gives way to a lesser one; only an unusable X
    /// server throws, Error<DisplayError>.
    AppRuntime();
    /// Stops the shortcuts and capture, and waits for the work in flight to end or drop out.
    ~AppRuntime() override;

    /// Begins to capture and to listen to the shortcuts. The restored history, the tray icon and, on a first run, the
    /// welcome guide follow once the main loop runs.
    void start();

    /// Vorrel was started again: shows the launcher, or the settings if the user has hidden the way to them.
    void handleReopen();

    void openSettings(SettingsTab tab = SettingsTab::general);

private:
    using CaptureMode = ScreenshotPlatingController::CaptureMode;
    using Diagnosis = Reply<ApplicationDiagnosticsSnapshot>;

    /// For an outcome that nobody waits for.
    static constexpr auto unheeded = [](const auto&...) {};

    // AppRuntime.cpp
    void bindPreferences();
    void perform(HotkeyRole role);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // RuntimeCapture.cpp
    CaptureObservers captureObservers();
    void applyCapturePause();
    void toggleCapturePause();
    void captureAndPlate(CaptureMode mode);

    // RuntimeLauncher.cpp
    LauncherOperations launcherOperations();
    void toggleLauncherPanel();
    void showLauncher(LauncherScope scope = LauncherScope::history, bool openPasteStack = false);
    void pasteNextFromStack(std::optional<WindowHandle> target = {});

    // RuntimeHistory.cpp
    void maintainHistory(Diagnosis reply = unheeded);
    void collectDiagnostics(Diagnosis reply = unheeded);
    const ApplicationDiagnosticsSnapshot& recordDiagnostics(const ClipboardDiagnostics& counts);
    void clearUnpinnedHistory();
    void clearHistory(Reply<std::size_t> reply);
    void importMaccyHistory(const Path& file, Reply<MaccyImportOutcome> reply);

    // RuntimeSettings.cpp
    SettingsOperations settingsOperations();
    void confirmAccessibilityRepair();
    void accessibilityGranted();

    // RuntimeMenuBar.cpp
    void bindMenuBar();
    void startMenuBar();
    void checkMenuBarAttachment();
    MenuBarOperations menuBarOperations();
    CommandCenterViewModel::Actions commandCenterActions();
    CommandCenterViewModel::Providers commandCenterProviders();

    // RuntimeOnboarding.cpp
    void showOnboarding(bool restart);
    OnboardingOperations onboardingOperations();
    void finishOnboarding();

    // Each member may use those above it, and is gone before them: that order is the whole of the shutdown.
    Preferences preferences_;
    UpdateController updates_{UpdateConfiguration::fromBundle()};

    Workspace workspace_;
    WindowFocus focus_{workspace_};
    SyntheticKeyboard keyboard_;
    HotkeyGrabs grabs_;
    PasteboardWriteRegistry ownWriteRegistry_;
    Pasteboard pasteboard_;
    AccessibilityPermissionService accessibility_;

    const std::shared_ptr<ExcludedApplicationList> exclusions_ = std::make_shared<ExcludedApplicationList>();
    const CaptureAdmissionPolicy policy_{CaptureAdmissionPolicy::defaultMaximumTextBytes, exclusions_};
    HistoryStorage storage_;
    HistoryImport import_{storage_, policy_};
    CapturePipeline capture_;
    ScreenshotPlatingController platingController_{pasteboard_};

    PasteService pasteService_;
    PasteStackController pasteStackController_;
    PasteStackDelivery pasteStackDelivery_{pasteStackController_, pasteService_};
    ContextPackController contextPackController_;

    bool isCapturePaused_ = false;
    std::optional<CaptureNotice> latestCaptureNotice_;
    std::optional<ApplicationDiagnosticsSnapshot> latestDiagnostics_;

    GlobalHotkeyService hotkeys_{grabs_, preferences_.hotkeyConfiguration()};
    ShortcutBinding shortcutBinding_{preferences_, hotkeys_};

    LauncherViewModel launcherViewModel_;
    LauncherPanelController launcherPanel_;
    CommandCenterViewModel commandCenterModel_{commandCenterActions(), commandCenterProviders()};
    CommandCenterPopoverController commandCenter_{commandCenterModel_, focus_};
    MenuBarController menuBar_{menuBarOperations(), commandCenter_};
    OnboardingState onboardingState_{[this] { finishOnboarding(); }};

    // Made on first use.
    std::optional<OnboardingWindowController> onboardingWindow_;
    std::optional<SettingsWindowController> settingsWindow_;
    std::unique_ptr<QMessageBox> repairAlert_;
};

}  // namespace vorrel

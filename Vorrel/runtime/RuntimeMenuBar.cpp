// The tray icon with its menu, and the command center behind it.

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "Vorrel/runtime/AppRuntime.h"
#include "Vorrel/runtime/DiagnosticsSummary.h"
#include "Vorrel/support/RuntimeLog.h"

namespace vorrel {
namespace {

constexpr std::chrono::milliseconds attachmentPatience{2500};

/// A screenshot freezes the screen at once, so what was under the popover needs time to redraw first.
constexpr std::chrono::milliseconds redrawDelay{150};

std::function<std::string()> describing(const Preference<HotkeyCombination>& shortcut) {
    return [&shortcut] { return shortcut.get().displayString(); };
}

std::int64_t countKeepers(const ClipboardHistory& history) {
    return std::ranges::count_if(history.matchingItems(""), &ClipboardItem::isPinned);
}

}  // namespace

void AppRuntime::bindMenuBar() {
    const auto refresh = [this] { menuBar_.updateStatusItemAppearance(); };
    connect(&pasteStackController_, &PasteStackController::snapshotChanged, this, refresh);
    connect(&storage_.health(), &StorageHealthMonitor::stateChanged, this, refresh);
    connect(&preferences_.shortcutConflict, &Observable::changed, this, refresh);
    connect(&updates_, &UpdateController::canCheckForUpdatesChanged, this, refresh);
    preferences_.menuBarIconHidden.onChange(this, [this](bool hidden) { menuBar_.setIconHidden(hidden); });
}

void AppRuntime::startMenuBar() {
    QTimer::singleShot(0, this, [this] { menuBar_.setIconHidden(preferences_.menuBarIconHidden.get()); });
    QTimer::singleShot(attachmentPatience, this, &AppRuntime::checkMenuBarAttachment);
}

// Without the icon nothing would show that Vorrel runs, or how to reach it. An icon turned on in the settings meanwhile
// has the same patience as one shown at the start: judged at once, it would open the launcher over the settings.
void AppRuntime::checkMenuBarAttachment() {
    if (menuBar_.isIntentionallyHidden() || menuBar_.isStatusItemInMenuBar()) {
        qCDebug(runtimeLog, "The menu-bar item needs no recovery surface.");
        return;
    }
    if (const auto shown = menuBar_.timeShown(); shown && *shown < attachmentPatience) {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(attachmentPatience - *shown);
        QTimer::singleShot(rest, this, &AppRuntime::checkMenuBarAttachment);
        return;
    }
    qCCritical(runtimeLog, "Menu-bar item did not attach; opening the command center recovery surface.");
    if (!launcherPanel_.isVisible()) showLauncher();
}

MenuBarOperations AppRuntime::menuBarOperations() {
    return {
        .openLauncher = [this] { showLauncher(); },
        .toggleCapture = [this] { toggleCapturePause(); },
        .clearUnpinned = [this] { clearUnpinnedHistory(); },
        .openSettings = [this] { openSettings(); },
        .isAccessibilityTrusted = [this] { return accessibility_.isTrusted(); },
        .requestAccessibility = [this] { accessibility_.requestAccess(); },
        .repairAccessibility = [this] { confirmAccessibilityRepair(); },
        .isCapturePaused = [this] { return isCapturePaused_; },
        .pasteStackSnapshot = [this] { return pasteStackController_.snapshot(); },
        .pasteNextFromStack = [this] { pasteNextFromStack(); },
        .openPasteStack = [this] { showLauncher(LauncherScope::history, true); },
        .restartPasteStack = [this] { pasteStackController_.restart(); },
        .togglePasteStackCollection = [this] { pasteStackController_.toggleCollection(); },
        .clearPasteStack = [this] { pasteStackController_.clear(); },
        .openShortcutDescription = describing(preferences_.openShortcut),
        .isOpenShortcutRegistered = [this] { return hotkeys_.isRegistered(); },
        .diagnosticsSummary =
            [this] {
                return latestDiagnostics_ ? std::optional(diagnosticsSummary(*latestDiagnostics_)) : std::nullopt;
            },
        .requestDiagnosticsRefresh =
            [this](Reply<> reply) { collectDiagnostics([reply = std::move(reply)](const auto&) { reply(); }); },
        .captureNotice = [this] { return latestCaptureNotice_; },
        .storageHealth = [this] { return storage_.health().state(); },
        .openStorageSettings = [this] { openSettings(SettingsTab::history); },
        .isUpdateConfigured = [this] { return updates_.isConfigured(); },
        .canCheckForUpdates = [this] { return updates_.canCheckForUpdates(); },
        .checkForUpdates = [this] { updates_.checkForUpdates(); },
    };
}

CommandCenterViewModel::Actions AppRuntime::commandCenterActions() {
    const auto afterClosing = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            commandCenter_.close();
            action();
        };
    };
    const auto captureWindow = [this] { captureAndPlate(CaptureMode::window); };
    return {
        .openHistory = afterClosing([this] { showLauncher(); }),
        .capturePlate = afterClosing([=, this] { QTimer::singleShot(redrawDelay, this, captureWindow); }),
        .openKeepers = afterClosing([this] { showLauncher(LauncherScope::keepers); }),
        .toggleCapture = [this] { toggleCapturePause(); },
        .toggleStack = afterClosing([this] { pasteStackController_.toggleCollection(); }),
        .pasteNext = [this] { pasteNextFromStack(commandCenter_.close()); },
        .openPrivacySettings = afterClosing([this] { openSettings(SettingsTab::privacy); }),
        .openStorageSettings = afterClosing([this] { openSettings(SettingsTab::history); }),
        .openSettings = afterClosing([this] { openSettings(); }),
        .requestAccessibility = [this] { accessibility_.requestAccess(); },
        .checkForUpdates = [this] { updates_.checkForUpdates(); },
        .quit = [] { QCoreApplication::exit(); },
    };
}

CommandCenterViewModel::Providers AppRuntime::commandCenterProviders() {
    return {
        .diagnostics = [this] { return latestDiagnostics_; },
        .requestDiagnosticsRefresh =
            [this](Reply<> reply) { collectDiagnostics([reply = std::move(reply)](const auto&) { reply(); }); },
        .memoryBytes = [this] { return latestDiagnostics_ ? latestDiagnostics_->currentMemoryBytes.value_or(0) : 0; },
        .keeperCount = [this](Reply<std::int64_t> reply) { storage_.ask(countKeepers, std::move(reply)); },
        .excludedAppCount = [this] { return std::ssize(exclusions_->allIdentifiers()); },
        .isCapturePaused = [this] { return isCapturePaused_; },
        .isAccessibilityTrusted = [this] { return accessibility_.isTrusted(); },
        .openShortcut = describing(preferences_.openShortcut),
        .pasteNextShortcut = describing(preferences_.pasteNextShortcut),
        .pauseShortcut = describing(preferences_.pauseShortcut),
        .capturePlateShortcut = describing(preferences_.capturePlateShortcut),
        .stackSnapshot = [this] { return pasteStackController_.snapshot(); },
        .storageHealth = [this] { return storage_.health().state(); },
        .isUpdateConfigured = [this] { return updates_.isConfigured(); },
        .canCheckForUpdates = [this] { return updates_.canCheckForUpdates(); },
    };
}

}  // namespace vorrel

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "VerazAda/tools/PasteStackSnapshot.h"
#include "Vorrel/capture/CaptureNotice.h"
#include "Vorrel/services/StorageHealth.h"
#include "Vorrel/support/Hop.h"

namespace vorrel {

/// All that the tray icon and its menu show and do. Each must be set, and is called on the main thread.
struct MenuBarOperations {
    std::function<void()> openLauncher;
    std::function<void()> toggleCapture;
    std::function<void()> clearUnpinned;
    std::function<void()> openSettings;
    std::function<bool()> isAccessibilityTrusted;
    std::function<void()> requestAccessibility;
    std::function<void()> repairAccessibility;
    std::function<bool()> isCapturePaused;
    std::function<PasteStackSnapshot()> pasteStackSnapshot;
    std::function<void()> pasteNextFromStack;
    std::function<void()> openPasteStack;
    std::function<void()> restartPasteStack;
    std::function<void()> togglePasteStackCollection;
    std::function<void()> clearPasteStack;
    std::function<std::string()> openShortcutDescription;
    std::function<bool()> isOpenShortcutRegistered;
    /// Of the latest gathering; nothing before the first.
    std::function<std::optional<std::string>()> diagnosticsSummary;
    /// Starts a gathering, and replies once `diagnosticsSummary` answers with it.
    std::function<void(Reply<>)> requestDiagnosticsRefresh;
    std::function<std::optional<CaptureNotice>()> captureNotice;
    std::function<StorageHealth()> storageHealth;
    std::function<void()> openStorageSettings;
    std::function<bool()> isUpdateConfigured;
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
};

}  // namespace vorrel

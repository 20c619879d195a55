#pragma once

#include <QObject>

#include <functional>

#include "Vorrel/menu_bar/CommandCenterSnapshot.h"
#include "Vorrel/services/ApplicationDiagnosticsSnapshot.h"
#include "Vorrel/services/StorageHealth.h"
#include "Vorrel/support/Hop.h"
#include "platform/system/InternetSockets.h"

namespace vorrel {

/// What the command center shows and does, with no knowledge of the services behind it. Main thread only.
class CommandCenterViewModel : public QObject {
    Q_OBJECT

public:
    /// Those that open something else or paste must first close the popover.
    struct Actions {
        std::function<void()> openHistory;
        std::function<void()> capturePlate;
        std::function<void()> openKeepers;
        /// `isCapturePaused` must answer the new state once it returns.
        std::function<void()> toggleCapture;
        std::function<void()> toggleStack;
        std::function<void()> pasteNext;
        std::function<void()> openPrivacySettings;
        std::function<void()> openStorageSettings;
        std::function<void()> openSettings;
        std::function<void()> requestAccessibility;
        std::function<void()> checkForUpdates;
        std::function<void()> quit;
    };

    struct Providers {
        /// The latest gathering; nothing before the first.
        std::function<std::optional<ApplicationDiagnosticsSnapshot>()> diagnostics;
        /// Starts a gathering, and replies once `diagnostics` and `memoryBytes` answer with it.
        std::function<void(Reply<>)> requestDiagnosticsRefresh;
        std::function<std::int64_t()> memoryBytes;
        std::function<void(Reply<std::int64_t>)> keeperCount;
        std::function<std::int64_t()> excludedAppCount;
        std::function<bool()> isCapturePaused;
        std::function<bool()> isAccessibilityTrusted;
        std::function<std::string()> openShortcut;
        std::function<std::string()> pasteNextShortcut;
        std::function<std::string()> pauseShortcut;
        std::function<std::string()> capturePlateShortcut;
        std::function<PasteStackSnapshot()> stackSnapshot;
        std::function<StorageHealth()> storageHealth;
        std::function<bool()> isUpdateConfigured;
        std::function<bool()> canCheckForUpdates;
        std::function<std::optional<int>()> internetSockets = openInternetSocketCount;
    };

    /// Calls none of them yet.
    CommandCenterViewModel(Actions actions, Providers providers);

    const CommandCenterSnapshot& snapshot() const { return snapshot_; }
    const Actions& actions() const { return actions_; }

    /// Asks for new figures. It publishes what is known at once, and again as each answer arrives.
    void refresh();
    /// Reads the providers that answer at once, and measures nothing anew.
    void publish();

signals:
    void changed();

private:
    Actions actions_;
    Providers providers_;
    CommandCenterSnapshot snapshot_;
    std::optional<std::int64_t> keeperCount_;
};

}  // namespace vorrel

#include "Vorrel/menu_bar/CommandCenterViewModel.h"

#include <QPointer>

#include <utility>

#include "Vorrel/menu_bar/MenuBarLog.h"
#include "Vorrel/settings/VersionLabel.h"

namespace vorrel {

CommandCenterViewModel::CommandCenterViewModel(Actions actions, Providers providers)
    : actions_(std::move(actions)), providers_(std::move(providers)) {
    // The popover stays open for these, so it has to show what came of them.
    for (auto* action : {&actions_.toggleCapture, &actions_.requestAccessibility, &actions_.checkForUpdates}) {
        *action = [this, perform = std::move(*action)] {
            perform();
            publish();
        };
    }
}

void CommandCenterViewModel::refresh() {
    const QPointer model(this);
    providers_.requestDiagnosticsRefresh([model] {
        if (model) model->publish();
    });
    providers_.keeperCount([model](std::int64_t count) {
        if (!model) return;
        model->keeperCount_ = count;
        model->publish();
    });
    publish();
}

void CommandCenterViewModel::publish() {
    const auto diagnostics = providers_.diagnostics();
    const ClipboardDiagnostics history = diagnostics.value_or(ApplicationDiagnosticsSnapshot{}).clipboard;
    const auto measured = [&](auto figure) {
        return diagnostics ? std::optional(static_cast<std::int64_t>(figure)) : std::nullopt;
    };
    const StorageHealth storage = providers_.storageHealth();
    const CommandCenterSnapshot snapshot{
        .versionLabel = versionLabel(),
        .clipCount = measured(history.itemCount),
        .databaseBytes = measured(history.databaseBytes + history.managedImageBytes),
        .memoryBytes = measured(providers_.memoryBytes()),
        .internetSockets = providers_.internetSockets(),
        .secretsProtected = static_cast<std::int64_t>(history.secretsProtected),
        .excludedAppCount = providers_.excludedAppCount(),
        .keeperCount = keeperCount_,
        .isCapturePaused = providers_.isCapturePaused(),
        .isAccessibilityTrusted = providers_.isAccessibilityTrusted(),
        .openShortcut = providers_.openShortcut(),
        .pasteNextShortcut = providers_.pasteNextShortcut(),
        .pauseShortcut = providers_.pauseShortcut(),
        .capturePlateShortcut = providers_.capturePlateShortcut(),
        .stack = providers_.stackSnapshot(),
        .storageNeedsAttention = storage != StorageHealth::healthy(),
        .isDiskFull = storage.isDiskFull(),
        .isUpdateConfigured = providers_.isUpdateConfigured(),
        .canCheckForUpdates = providers_.canCheckForUpdates(),
    };
    if (std::exchange(snapshot_, snapshot) == snapshot) return;
    const auto shown = [](std::optional<std::int64_t> figure) { return figure ? QString::number(*figure) : "?"; };
    qCDebug(menuBarLog).nospace().noquote()
        << "Command center: " << shown(snapshot.clipCount) << " clips, " << shown(snapshot.keeperCount) << " kept, "
        << snapshot.secretsProtected << " blocked, " << snapshot.internetSockets.value_or(-1) << " connections.";
    emit changed();
}

}  // namespace vorrel

// The settings window, and the one-key paste permission that it looks after.

#include <QMessageBox>
#include <QPushButton>

#include "Vorrel/runtime/AppRuntime.h"
#include "Vorrel/runtime/FileManager.h"
#include "Vorrel/runtime/WindowActivation.h"
#include "Vorrel/services/StorageRecoveryService.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/support/RuntimeLog.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Placement.h"

namespace vorrel {

void AppRuntime::openSettings(SettingsTab tab) {
    if (!settingsWindow_) settingsWindow_.emplace(preferences_, settingsOperations());
    settingsWindow_->show(tab);
    activateWhenShown(settingsWindow_->window(), focus_);
}

SettingsOperations AppRuntime::settingsOperations() {
    const std::optional<Path>& database = storage_.databaseFileURL();
    return {
        .loadDiagnostics = std::bind_front(&AppRuntime::collectDiagnostics, this),
        .runCleanup = std::bind_front(&AppRuntime::maintainHistory, this),
        .clearHistory = std::bind_front(&AppRuntime::clearHistory, this),
        .importMaccyHistory = std::bind_front(&AppRuntime::importMaccyHistory, this),
        .isAccessibilityTrusted = [this] { return accessibility_.isTrusted(); },
        .requestAccessibility = [this] { accessibility_.requestAccess(); },
        .repairAccessibility = [this] { confirmAccessibilityRepair(); },
        .showOnboarding = [this] { showOnboarding(true); },
        .databaseLocation = database,
        .suggestedMaccyDatabaseURL = HistoryImport::suggestedDatabase(),
        .loadStorageHealth = [this] { return storage_.health().state(); },
        .revealStorage =
            [database] {
                if (database) revealInFileManager(*database);
            },
        .scheduleStorageRecovery = [database] { StorageRecoveryService::scheduleRecovery(database); },
    };
}

// An alert of its own, since the tray's menu asks for it with no window open.
void AppRuntime::confirmAccessibilityRepair() {
    if (!repairAlert_) {
        // There is no permission list to reset on this desktop; a repair can only look again.
        repairAlert_ = std::make_unique<QMessageBox>(QMessageBox::Warning, "Vorrel",
                                                     toQString("Look again for " + KeyNames::pastePermission + "?"));
        repairAlert_->setInformativeText(
            toQString("One-key paste needs " + KeyNames::pastePermission +
                      " of the X server. Repair looks for it again, and keeps watching for a few minutes."));
        QPushButton* reset = repairAlert_->addButton("Look Again", QMessageBox::AcceptRole);
        repairAlert_->addButton("Cancel", QMessageBox::RejectRole);
        repairAlert_->setDefaultButton(reset);
        repairAlert_->setModal(false);
        connect(reset, &QPushButton::clicked, this, [this] { accessibility_.requestAccess(true); });
    }
    // Placed by the window manager when it first shows; later fetched from wherever it is.
    repairAlert_->show();
    ui::bringForward(*repairAlert_);
    activateWhenShown(*repairAlert_, focus_);
}

void AppRuntime::accessibilityGranted() {
    menuBar_.updateStatusItemAppearance();
    launcherViewModel_.refreshAccessibilityNotice();
    qCInfo(runtimeLog, "One-key paste is now active.");
}

}  // namespace vorrel

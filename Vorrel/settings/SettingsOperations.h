#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

#include "VerazAda/import/MaccyImportError.h"
#include "VerazAda/import/MaccyImporter.h"
#include "Vorrel/services/ApplicationDiagnosticsSnapshot.h"
#include "Vorrel/services/StorageHealth.h"
#include "Vorrel/services/StorageRecoveryService.h"
#include "Vorrel/support/Hop.h"
#include "base/Files.h"

namespace vorrel {

using MaccyImportOutcome = std::variant<MaccyImportReport, MaccyImportError>;

/// What the settings need of the running application, besides the preferences. All of it is called on the main thread.
/// The defaults describe an application without a history, so that the window can be shown on its own.
struct SettingsOperations {
    using Diagnosis = std::function<void(Reply<ApplicationDiagnosticsSnapshot>)>;

    /// Answers after any maintenance that was started before it.
    Diagnosis loadDiagnostics = [](const auto& reply) { reply({}); };
    /// Applies the limits now.
    Diagnosis runCleanup = loadDiagnostics;
    /// Deletes Keepers too, and answers how many clips are left.
    std::function<void(Reply<std::size_t>)> clearHistory = [](const auto& reply) { reply(0); };
    std::function<void(const Path& database, Reply<MaccyImportOutcome>)> importMaccyHistory =
        [](const Path&, const auto& reply) { reply(MaccyImportError::sourceNotFound); };

    std::function<bool()> isAccessibilityTrusted = [] { return true; };
    std::function<void()> requestAccessibility = [] {};
    std::function<void()> repairAccessibility = [] {};
    std::function<void()> showOnboarding = [] {};

    std::optional<Path> databaseLocation;
    std::optional<Path> suggestedMaccyDatabaseURL;
    std::function<StorageHealth()> loadStorageHealth = StorageHealth::healthy;
    std::function<void()> revealStorage = [] {};
    /// Throws std::system_error.
    std::function<void()> scheduleStorageRecovery = [] { StorageRecoveryService::scheduleRecovery(std::nullopt); };
};

}  // namespace vorrel

#include "Vorrel/menu_bar/FallbackMenu.h"

#include <QCoreApplication>

#include "Vorrel/menu_bar/StorageAttention.h"
#include "Vorrel/settings/VersionLabel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/KeyNames.h"

namespace vorrel {
namespace {

using ui::MenuEntries;

MenuEntries shortcutConflict(const MenuBarOperations& operations) {
    if (operations.isOpenShortcutRegistered()) return {};
    return {{"Shortcut already used by another app"}, {"Choose a Different Shortcut…", operations.openSettings}};
}

MenuEntries oneKeyPaste(const MenuBarOperations& operations) {
    if (operations.isAccessibilityTrusted()) return {};
    return {{toQString(KeyNames::key(Qt::Key_Return) + " copies instead of pasting")},
            {"Enable One-Key Paste…", operations.requestAccessibility},
            {"Repair One-Key Paste…", operations.repairAccessibility}};
}

MenuEntries storage(const MenuBarOperations& operations) {
    const StorageHealth health = operations.storageHealth();
    if (health == StorageHealth::healthy()) return {};
    return {{storageAttentionTitle(health.isDiskFull())}, {"Review History Storage…", operations.openStorageSettings}};
}

MenuEntries captureNotice(const MenuBarOperations& operations) {
    if (operations.captureNotice() != CaptureNotice::oversized) return {};
    return {{"Large item not saved. Still ready to paste."}};
}

MenuEntries versionAndCapture(const MenuBarOperations& operations) {
    MenuEntries entries{{toQString("Vorrel " + versionLabel())}};
    const auto summary = operations.diagnosticsSummary();
    if (summary) entries.push_back({toQString(*summary)});

    const std::string shortcut = operations.openShortcutDescription();
    entries.push_back({.title = "Open Clipboard History",
                       .action = operations.openLauncher,
                       .startsSection = summary.has_value(),
                       .toolTip = shortcut.empty() ? QString() : toQString("Shortcut: " + shortcut)});
    const bool isPaused = operations.isCapturePaused();
    entries.push_back({.title = isPaused ? "Resume Capture" : "Pause Capture",
                       .action = operations.toggleCapture,
                       .isChecked = isPaused});
    return entries;
}

MenuEntries pasteStack(const MenuBarOperations& operations) {
    const PasteStackSnapshot stack = operations.pasteStackSnapshot();
    MenuEntries entries{{stack.collectionMode.isCollecting() ? "Stop Stack Mode" : "Start Stack Mode",
                         operations.togglePasteStackCollection}};
    if (stack.isEmpty()) return entries;

    const std::size_t remaining = stack.remainingCount();
    entries.push_back({QString("Open Paste Stack (%1 of %2 remaining)").arg(remaining).arg(stack.count()),
                       operations.openPasteStack});
    if (remaining > 0) {
        entries.push_back({QString("Paste Next (%1 remaining)").arg(remaining), operations.pasteNextFromStack});
    }
    if (stack.nextIndex > 0) entries.push_back({"Restart Paste Stack", operations.restartPasteStack});
    entries.push_back({"Clear Paste Stack", operations.clearPasteStack});
    return entries;
}

MenuEntries upkeep(const MenuBarOperations& operations) {
    MenuEntries entries{{"Settings…", operations.openSettings, KeyNames::command | Qt::Key_Comma}};
    if (operations.isUpdateConfigured()) {
        entries.push_back({.title = "Check for Updates…",
                           .action = operations.checkForUpdates,
                           .isEnabled = operations.canCheckForUpdates()});
    }
    entries.push_back({"Clear Unpinned History", operations.clearUnpinned});
    return entries;
}

}  // namespace

MenuEntries fallbackMenuEntries(const MenuBarOperations& operations) {
    const MenuEntries quit{{"Quit Vorrel", [] { QCoreApplication::exit(); }, KeyNames::command | Qt::Key_Q}};
    return ui::sections({shortcutConflict(operations), oneKeyPaste(operations), storage(operations),
                         captureNotice(operations), versionAndCapture(operations), pasteStack(operations),
                         upkeep(operations), quit});
}

}  // namespace vorrel

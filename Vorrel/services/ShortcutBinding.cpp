#include "Vorrel/services/ShortcutBinding.h"

#include <QScopedValueRollback>

#include "Vorrel/services/GlobalHotkeyService.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/support/RuntimeLog.h"

namespace vorrel {

ShortcutBinding::ShortcutBinding(Preferences& preferences, GlobalHotkeyService& hotkeys)
    : preferences_(preferences), hotkeys_(hotkeys) {
    for (const HotkeyRole role : allHotkeyRoles) {
        connect(&preferences.shortcut(role), &Observable::changed, this, &ShortcutBinding::applyHotkeys);
    }
    connect(&hotkeys, &GlobalHotkeyService::registrationChanged, this,
            [this](std::optional<ShortcutConflict> conflict) { preferences_.shortcutConflict.set(conflict); });
}

void ShortcutBinding::applyHotkeys() {
    if (isRestoringShortcutPreferences_) return;
    const auto rejected = hotkeys_.update(preferences_.hotkeyConfiguration());
    if (!rejected) return preferences_.shortcutConflict.set(std::nullopt);

    if (rejected->sharedWith) {
        qCCritical(runtimeLog, "A chosen shortcut is already used by another Vorrel shortcut.");
    } else {
        qCCritical(runtimeLog, "A chosen shortcut is already taken by another app.");
    }
    const QScopedValueRollback restoring(isRestoringShortcutPreferences_, true);
    preferences_.applyHotkeyConfiguration(hotkeys_.configuration(), rejected);
}

}  // namespace vorrel

#include "Vorrel/menu_bar/CommandCenterTiles.h"

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/KeyNames.h"

namespace vorrel {

FeatureTile::Content captureTile(const CommandCenterSnapshot& snapshot) {
    const QString keys = toQString(snapshot.pauseShortcut);
    if (snapshot.isCapturePaused) {
        return {"pause.fill", Ink::warning, "Paused", keys + " to resume", "Capture paused. Resume with " + keys + ".",
                true};
    }
    return {"record.circle.fill", VorrelTheme::teal, "Capturing", keys + " to pause",
            "Capturing every copy. Pause with " + keys + "."};
}

FeatureTile::Content pasteStackTile(const CommandCenterSnapshot& snapshot) {
    const QString keys = toQString(snapshot.pasteNextShortcut);
    FeatureTile::Content tile{"square.3.layers.3d.top.filled", VorrelTheme::accentViolet, "Paste Stack",
                              keys + " pastes next", "Paste stack. Start collecting clips to paste in order."};
    if (!snapshot.isStackActive()) return tile;
    const QString progress = toQString(snapshot.stackProgressText().value_or(""));
    tile.line = progress.isEmpty() ? keys : progress + " · " + keys;
    tile.accessibleName = "Paste stack " + progress + ". Paste next with " + keys + ".";
    tile.lit = true;
    return tile;
}

FeatureTile::Content keepersTile(const CommandCenterSnapshot& snapshot) {
    const auto& count = snapshot.keeperCount;
    const QString title = !count ? "Keepers" : QString::number(*count) + (*count == 1 ? " Keeper" : " Keepers");
    return {"pin.fill", VorrelTheme::accentCoral, title, toQString(KeyNames::commandShortcut("1–9") + " pastes one"),
            title + ". Open the Keepers list."};
}

FeatureTile::Content privacyTile(const CommandCenterSnapshot& snapshot) {
    const auto counted = [](auto count, const QString& noun) {
        return QString::number(count) + ' ' + noun + (count == 1 ? "" : "s");
    };
    const QString apps = counted(snapshot.excludedAppCount, "app");
    return {"checkmark.shield.fill", VorrelTheme::success, "Protected",
            QString::number(snapshot.secretsProtected) + " blocked · " + apps,
            counted(snapshot.secretsProtected, "secret") + " blocked, " + apps + " excluded. Open privacy settings."};
}

FeatureTile::Content plateTile(const CommandCenterSnapshot& snapshot) {
    const QString keys = toQString(snapshot.capturePlateShortcut);
    return {"camera.viewfinder", VorrelTheme::coral, "Plate Screenshot", keys + " frames a window on a backdrop",
            "Plate a screenshot. " + keys + " captures a window and frames it on a backdrop."};
}

}  // namespace vorrel

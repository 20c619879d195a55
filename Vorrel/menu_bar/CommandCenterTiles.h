#pragma once

#include "Vorrel/menu_bar/CommandCenterSnapshot.h"
#include "Vorrel/menu_bar/FeatureTile.h"

namespace vorrel {

// What each tile of the command center says.

FeatureTile::Content captureTile(const CommandCenterSnapshot& snapshot);
FeatureTile::Content pasteStackTile(const CommandCenterSnapshot& snapshot);
FeatureTile::Content keepersTile(const CommandCenterSnapshot& snapshot);
FeatureTile::Content privacyTile(const CommandCenterSnapshot& snapshot);
FeatureTile::Content plateTile(const CommandCenterSnapshot& snapshot);

}  // namespace vorrel

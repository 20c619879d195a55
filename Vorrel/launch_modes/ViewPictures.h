#pragma once

#include "Vorrel/launch_modes/PictureFolder.h"

namespace vorrel {

// Each draws real views, with sample content, in light and dark.

/// "onboarding-1" to "onboarding-5", once each: the guide is always dark.
void renderOnboardingSteps(const PictureFolder& folder);
/// "graphic-preview".
void renderGraphicPreview(const PictureFolder& folder);
/// "clip-rows"; the selected one has the hint that it can be previewed.
void renderClipRowHint(const PictureFolder& folder);
/// "studio".
void renderStudioPage(const PictureFolder& folder);
/// "tab-bar".
void renderTabBar(const PictureFolder& folder);
/// "screenshots-settings".
void renderScreenshotsSettings(const PictureFolder& folder);
/// "command-center", and one "plate".
void renderMarketingAssets(const PictureFolder& folder);

}  // namespace vorrel

#include "Vorrel/launch_modes/LaunchModes.h"

#include "Vorrel/launch_modes/BackgroundProcess.h"
#include "Vorrel/launch_modes/ModeOutcome.h"
#include "Vorrel/launch_modes/PlateModes.h"
#include "Vorrel/launch_modes/PrecisionChecks.h"
#include "Vorrel/launch_modes/SeededLauncher.h"
#include "Vorrel/launch_modes/SingleWindows.h"
#include "Vorrel/launch_modes/ViewPictures.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel {
namespace {

/// The mode that has `render` fill the folder that its operand names, and then quits.
template <void (*render)(const PictureFolder&)>
LaunchMode::Session rendering(const LaunchArguments&, const LaunchMode::Operands& operands) {
    VorrelTheme::install(Appearance::light);
    render(PictureFolder(operands.front()));
    finishMode();
    return nullptr;
}

constexpr LaunchMode launchModes[] = {
    {"-uiTestingSettings", 0, runSettingsUITest},
    {"-uiTestingOnboarding", 0, runOnboardingUITest},
    {"-uiTestingRenderOnboarding", 1, rendering<renderOnboardingSteps>},
    {"-uiTestingRenderGraphicPreview", 1, rendering<renderGraphicPreview>},
    {"-uiTestingRenderClipRowHint", 1, rendering<renderClipRowHint>},
    {"-uiTestingRenderStudio", 1, rendering<renderStudioPage>},
    {"-uiTestingRenderTabBar", 1, rendering<renderTabBar>},
    {"-uiTestingRenderPlate", 2, renderPlates},
    {"-uiTestingPlateToClipboard", 1, plateToClipboard, BackgroundProcess::fork},
    {"-uiTestingPrecisionProbe", 0, runPrecisionProbe},
    {"-uiTestingPrecisionSelfTest", 0, runPrecisionSelfTest},
    {"-uiTestingRenderMarketingAssets", 1, rendering<renderMarketingAssets>},
    {"-uiTestingRenderScreenshotsSettings", 1, rendering<renderScreenshotsSettings>},
    {"-seedClip", 1, runSeededLauncher},
};

}  // namespace

const LaunchMode* findLaunchMode(const LaunchArguments& arguments) {
    if (!arguments.has("-uiTesting")) return nullptr;
    for (const LaunchMode& mode : launchModes) {
        if (arguments.operands(mode.flag, mode.operandCount)) return &mode;
    }
    return nullptr;
}

}  // namespace vorrel

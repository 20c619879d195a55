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
    {"-uiTestingSettings", 0, "", runSettingsUITest},
    {"-uiTestingOnboarding", 0, "", runOnboardingUITest},
    {"-uiTestingRenderOnboarding", 1, "FOLDER", rendering<renderOnboardingSteps>},
    {"-uiTestingRenderGraphicPreview", 1, "FOLDER", rendering<renderGraphicPreview>},
    {"-uiTestingRenderClipRowHint", 1, "FOLDER", rendering<renderClipRowHint>},
    {"-uiTestingRenderStudio", 1, "FOLDER", rendering<renderStudioPage>},
    {"-uiTestingRenderTabBar", 1, "FOLDER", rendering<renderTabBar>},
    {"-uiTestingRenderPlate", 2, "IMAGE FOLDER", renderPlates},
    {"-uiTestingPlateToClipboard", 1, "IMAGE", plateToClipboard, BackgroundProcess::fork},
    {"-uiTestingPrecisionProbe", 0, "", runPrecisionProbe},
    {"-uiTestingPrecisionSelfTest", 0, "", runPrecisionSelfTest},
    {"-uiTestingRenderMarketingAssets", 1, "FOLDER", rendering<renderMarketingAssets>},
    {"-uiTestingRenderScreenshotsSettings", 1, "FOLDER", rendering<renderScreenshotsSettings>},
    {"-seedClip", 1, "TEXT", runSeededLauncher},
};

/// What the modes look for beside their own flags.
constexpr std::string_view modeSwitches[] = {
    "-uiTesting",        "-uiTestingLightAppearance", "-uiTestingDarkAppearance", "-uiTestingIncreasedContrast",
    "-uiTestingCompact", "-uiTestingReduceMotion",    "-uiTestingPasteStack",     "-seedKeeper",
};

std::vector<LaunchFlag> launchFlags() {
    std::vector<LaunchFlag> flags{{"--help"}, {"--version"}};
    for (const LaunchMode& mode : launchModes) flags.push_back({mode.flag, mode.operandCount, mode.operands});
    for (const std::string_view flag : modeSwitches) flags.push_back({flag});
    return flags;
}

}  // namespace

const LaunchMode* findLaunchMode(const LaunchArguments& arguments) {
    if (!arguments.has("-uiTesting")) return nullptr;
    for (const LaunchMode& mode : launchModes) {
        if (arguments.operands(mode.flag, mode.operandCount)) return &mode;
    }
    return nullptr;
}

}  // namespace vorrel

namespace vorrel {

LaunchArguments::Reading readLaunchArguments(const LaunchArguments& arguments) {
    return arguments.read(launchFlags());
}

std::string launchUsage() {
    std::string usage =
        "Usage: Vorrel [Qt option...]\n"
        "       Vorrel --help | --version\n"
        "       Vorrel -uiTesting MODE [FLAG...] [Qt option...]\n"
        "\n"
        "Without arguments Vorrel keeps the clipboard's history in the background of an X11 session, with an icon in\n"
        "the tray. Started again, it opens the launcher, or its Settings if the icon is hidden.\n"
        "\n"
        "  --help     print this, and exit\n"
        "  --version  print the version, and exit\n"
        "\n"
        "Modes, for tests and pictures; each needs -uiTesting beside it:\n";
    for (const LaunchMode& mode : launchModes) {
        usage += "  " + std::string(mode.flag);
        if (!mode.operands.empty()) usage += " " + std::string(mode.operands);
        usage += '\n';
    }
    usage += "Flags that the modes look for:\n";
    for (const std::string_view flag : modeSwitches) {
        if (flag != "-uiTesting") usage += "  " + std::string(flag) + '\n';
    }
    usage +=
        "\n"
        "Qt's own options are taken as Qt takes them, such as -display HOST:SCREEN, -platform NAME, -style NAME and\n"
        "-reverse.\n";
    return usage;
}

}  // namespace vorrel

#include "Vorrel/launch_modes/LaunchModes.h"

#include "Vorrel/launch_modes/SeededLauncher.h"

namespace vorrel {
namespace {

constexpr LaunchMode launchModes[] = {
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

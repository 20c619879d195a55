#include "Vorrel/launch_modes/SingleWindows.h"

#include "Vorrel/launch_modes/SampleOnboarding.h"
#include "Vorrel/launch_modes/ThrowAwayPreferences.h"
#include "Vorrel/settings/SettingsWindowController.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel {
namespace {

struct SampleSettings {
    ThrowAwayPreferences preferences;
    SettingsWindowController controller{preferences.get(), {}};
};

template <typename Sample>
LaunchMode::Session show() {
    VorrelTheme::install();
    auto sample = std::make_shared<Sample>();
    sample->controller.show();
    return sample;
}

}  // namespace

LaunchMode::Session runSettingsUITest(const LaunchArguments&, const LaunchMode::Operands&) {
    return show<SampleSettings>();
}

LaunchMode::Session runOnboardingUITest(const LaunchArguments&, const LaunchMode::Operands&) {
    return show<SampleOnboarding>();
}

}  // namespace vorrel

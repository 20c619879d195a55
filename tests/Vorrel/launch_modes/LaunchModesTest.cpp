#include "Vorrel/launch_modes/LaunchModes.h"

#include <gmock/gmock.h>
#include <signal.h>

#include "Vorrel/support/BuildInfo.h"
#include "platform/system/Places.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/Desktop.h"

namespace vorrel {
namespace {

TEST(LaunchModes, NeedTheTestingFlagAndTheirOperands) {
    const auto matches = [](const CommandLine& arguments) {
        return findLaunchMode(LaunchArguments(arguments)) != nullptr;
    };
    EXPECT_TRUE(matches({"Vorrel", "-seedClip", "text", "-uiTesting"}));
    EXPECT_FALSE(matches({"Vorrel", "-seedClip", "text"}));
    EXPECT_FALSE(matches({"Vorrel", "-uitesting", "-seedClip", "text"}));
    EXPECT_FALSE(matches({"Vorrel", "-uiTesting", "-seedClip"}));
    EXPECT_EQ(LaunchArguments({"-flag", "-flag", "a", "b"}).operands("-flag", 2), (CommandLine{"-flag", "a"}));
}

TEST(LaunchModes, AreChosenByTheOrderOfTheTableAmongThoseThatHaveTheirOperands) {
    const auto chosen = [](const CommandLine& arguments) { return findLaunchMode(LaunchArguments(arguments))->flag; };
    EXPECT_EQ(chosen({"-uiTesting", "-uiTestingOnboarding", "-uiTestingSettings"}), "-uiTestingSettings");
    EXPECT_EQ(chosen({"-uiTesting", "-uiTestingPrecisionProbe", "-uiTestingRenderPlate", "shot.png"}),
              "-uiTestingPrecisionProbe");
}

TEST(LaunchArguments, AreReadAsOursWithTheirOperandsAndQtsWithTheirValues) {
    using Flags = std::vector<std::string_view>;
    const struct {
        CommandLine arguments;
        Flags flags;
        std::string misuse;
    } cases[] = {
        {{"Vorrel"}, {}, ""},
        {{"Vorrel", "-uiTesting", "-seedClip", "-widgetcount", "-seedKeeper"},
         {"-uiTesting", "-seedClip", "-seedKeeper"},
         ""},
        {{"Vorrel", "-seedClip", "--help"}, {"-seedClip"}, ""},
        {{"Vorrel", "--platform", "offscreen", "-style=fusion", "-display", ":1", "-reverse", "--version"},
         {"--version"},
         ""},
        {{"Vorrel", "-display"}, {}, ""},
        {{"Vorrel", "-help"}, {}, "unknown option -help"},
        {{"Vorrel", "-uiTesting", "--bogus", "--help"}, {"-uiTesting"}, "unknown option --bogus"},
        {{"Vorrel", "stray"}, {}, "unexpected argument stray"},
        {{"Vorrel", "-uiTesting", "-uiTestingRenderPlate", "shot.png"},
         {"-uiTesting", "-uiTestingRenderPlate"},
         "-uiTestingRenderPlate needs IMAGE FOLDER"},
    };
    for (const auto& [arguments, flags, misuse] : cases) {
        const LaunchArguments::Reading reading = readLaunchArguments(LaunchArguments(arguments));
        EXPECT_EQ(reading.flags, flags) << testing::PrintToString(arguments);
        EXPECT_EQ(reading.misuse, misuse) << testing::PrintToString(arguments);
    }
}

// Without a display, as in a terminal with none.
TEST(CommandLine, IsPrintedAndItsMisuseRefusedWithoutStarting) {
    const TemporaryHome home;
    const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY="};
    ChildProcess help({VORREL_PROGRAM, "--help"}, noDisplay);
    ASSERT_EQ(help.wait(), 0) << help.errors();
    for (const char* words : {"Usage: Vorrel", "--version", "-uiTestingRenderPlate IMAGE FOLDER", "-seedClip TEXT",
                              "-uiTestingCompact", "-display"})
        EXPECT_THAT(help.output(), testing::HasSubstr(words));

    ChildProcess version({VORREL_PROGRAM, "-platform", "xcb", "--version"}, noDisplay);
    EXPECT_EQ(version.wait(), 0) << version.errors();
    EXPECT_EQ(version.output(), "Vorrel " + std::string(BuildInfo::version) + "\n");

    for (const char* wrong : {"--verbose", "-uiTestingSeedClip", "settings"}) {
        ChildProcess refused({VORREL_PROGRAM, "-uiTesting", wrong}, noDisplay);
        EXPECT_EQ(refused.wait(), 64) << wrong;
        EXPECT_EQ(refused.output(), "");
        EXPECT_THAT(refused.errors(), testing::StartsWith("Vorrel: "));
        EXPECT_THAT(refused.errors(), testing::HasSubstr(wrong));
        EXPECT_THAT(refused.errors(), testing::HasSubstr("Usage: Vorrel"));
    }
}

// Qt takes its own out of the arguments, and acts on them.
TEST(CommandLine, PassesQtsOwnOptionsOn) {
    const Desktop desktop({.windowManager = false, .tray = false});
    const Path folder = desktop.home() / "pictures";
    ChildProcess render({VORREL_PROGRAM, "-platform", "offscreen", "-uiTesting", "-style=fusion",
                         "-uiTestingRenderTabBar", folder.string(), "-reverse"});
    EXPECT_EQ(render.wait(), 0) << render.errors();
    EXPECT_TRUE(exists(folder / "tab-bar-light.png")) << render.errors();
}

TEST(SingleWindows, ShowWithoutTheUsersPreferencesAndLeaveNothingBehind) {
    for (const auto& [flag, title] :
         {std::pair{"-uiTestingSettings", "Settings"}, {"-uiTestingOnboarding", "Welcome"}}) {
        const Desktop desktop({.tray = false});
        const TemporaryDirectory temporary;
        ChildProcess program({VORREL_PROGRAM, "-uiTesting", flag}, {"TMPDIR=" + temporary.path().string()});
        ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow().has_value(); }));
        EXPECT_THAT(desktop.xdotool({"getactivewindow", "getwindowname"}), testing::HasSubstr(title));
        EXPECT_FALSE(is_empty(temporary.path()));

        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
        EXPECT_TRUE(is_empty(temporary.path()));
        EXPECT_FALSE(exists(places::configHome() / "Vorrel") || exists(places::applicationSupport()));
    }
}

TEST(PrecisionChecks, PassOnARealDesktopAtAnyScale) {
    Desktop desktop({.tray = false});
    desktop.openTerminal("cat");
    for (const std::string scale : {"1", "2"}) {
        ChildProcess probe({VORREL_PROGRAM, "-uiTesting", "-uiTestingPrecisionProbe"}, {"QT_SCALE_FACTOR=" + scale});
        EXPECT_EQ(probe.wait(), 0);
        EXPECT_THAT(probe.errors(), testing::HasSubstr("scale=" + scale + " windows=1 captured=1280x800"));
    }
    for (const std::string scale : {"1", "2"}) {
        ChildProcess test({VORREL_PROGRAM, "-uiTesting", "-uiTestingPrecisionSelfTest"}, {"QT_SCALE_FACTOR=" + scale});
        EXPECT_EQ(test.wait(), 0) << test.errors();
    }
}

TEST(PrecisionChecks, FailWhereThereIsNoScreenToCapture) {
    const TemporaryHome home;
    for (const char* flag : {"-uiTestingPrecisionProbe", "-uiTestingPrecisionSelfTest"}) {
        ChildProcess program({VORREL_PROGRAM, "-uiTesting", flag}, {"QT_QPA_PLATFORM=offscreen", "DISPLAY="});
        EXPECT_EQ(program.wait(), 1);
        EXPECT_THAT(program.errors(), testing::HasSubstr("failed: "));
    }
}

TEST(SeededLauncher, OpensWithTheFocusOnAClipThatQtWouldTakeForItsOwnOption) {
    Desktop desktop({.tray = false});
    desktop.start({VORREL_PROGRAM, "-uiTesting", "-seedClip", "-widgetcount", "-seedKeeper", "-uiTestingCompact"});
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow().has_value(); }));
    EXPECT_TRUE(waitUntil([&] {
        const auto geometry = outputOf({"xdotool", "getactivewindow", "getwindowgeometry"});
        return geometry && geometry->find("375x140") != Bytes::npos;
    }));
    desktop.press("Tab ctrl+Return");
    EXPECT_TRUE(waitUntil([&] { return desktop.paste() == "-widgetcount"; }));
}

TEST(SeededLauncher, FailsForATextThatWouldNotBeKept) {
    Desktop desktop({.tray = false});
    ChildProcess& program =
        desktop.start({VORREL_PROGRAM, "-uiTesting", "-seedClip", "https://ada:hunter2secret@example.com/"});
    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.errors(), testing::HasSubstr("would not be kept"));
}

}  // namespace
}  // namespace vorrel

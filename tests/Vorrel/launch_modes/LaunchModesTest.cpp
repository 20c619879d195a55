#include "Vorrel/launch_modes/LaunchModes.h"

#include <gmock/gmock.h>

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

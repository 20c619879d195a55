#include "Vorrel/launch_modes/LaunchModes.h"

#include <gmock/gmock.h>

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

TEST(SeededLauncher, OpensWithTheFocusOnAClipThatQtWouldTakeForItsOwnOption) {
    Desktop desktop({.tray = false});
    desktop.start({VORREL_PROGRAM, "-uiTesting", "-seedClip", "-widgetcount", "-seedKeeper", "-uiTestingCompact"});
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow().has_value(); }));
    EXPECT_THAT(desktop.xdotool({"getactivewindow", "getwindowgeometry"}), testing::HasSubstr("375x140"));
    desktop.press("Tab ctrl+Return");
    EXPECT_TRUE(waitUntil([&] { return desktop.paste() == "-widgetcount"; }));
}

TEST(SeededLauncher, ShowsNothingForATextThatWouldNotBeKept) {
    Desktop desktop({.tray = false});
    ChildProcess& program =
        desktop.start({VORREL_PROGRAM, "-uiTesting", "-seedClip", "https://ada:hunter2secret@example.com/"});
    ASSERT_TRUE(waitUntil([&] { return program.errors().find("would not be kept") != Bytes::npos; }));
    EXPECT_TRUE(desktop.windowsOfClass("Vorrel").empty());
}

}  // namespace
}  // namespace vorrel

// Starting, ending, crashing and starting again.

#include <signal.h>

#include <filesystem>

#include "Vorrel/capture/CaptureStagingDirectory.h"
#include "base/Strings.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/Samples.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using std::filesystem::directory_iterator;
using testing::ElementsAre;
using testing::HasSubstr;

struct Lifecycle : ApplicationTest {
    ClipboardOwner notes{desktop};
};

TEST_F(Lifecycle, EveryClipSurvivesAKill) {
    const Bytes image = samplePng({120, 80});
    start();
    for (const char* text : {"first", "second"}) capture([&] { notes.copyText(text); });
    capture([&] { notes.copy({{"image/png", image}}); });
    notes.clear();
    ASSERT_EQ(quit(SIGKILL), 128 + SIGKILL);

    start();
    EXPECT_EQ(logged("Restored 3 clips from the history database"), 1U);
    recall();
    EXPECT_TRUE(desktop.paste("image/png") == image);
    recall("first");
    EXPECT_EQ(desktop.paste(), "first");
}

TEST_F(Lifecycle, ADamagedDatabaseIsLeftAloneUntilARepairMovesItAside) {
    const Bytes damaged = repeated("not a database ", 1000);
    writeFileAtomically(database(), damaged);
    start();
    EXPECT_EQ(logged("Could not open the history database"), 1U);
    awaitLog("Captured a clip.", [&] { notes.copyText("in memory"); });
    notes.clear();
    recall();
    EXPECT_EQ(desktop.paste(), "in memory");

    // Asked for in this run, which has no database open: the very case a repair is for. With the icon hidden, a
    // second start opens the settings.
    EXPECT_TRUE(outputOf({VORREL_PROGRAM}));
    const WindowHandle settings = awaitActive("Vorrel Settings");
    desktop.press("ctrl+Tab ctrl+Tab");
    click(settings, 148, 468);  // Schedule Repair…
    awaitActive("Repair the history at the next start?");
    desktop.press("Tab space");  // past Cancel, which has the focus
    ASSERT_TRUE(waitUntil([] { return exists(database().parent_path() / ".recover-history-on-next-launch"); }));
    ASSERT_EQ(quit(SIGINT), 0);

    start();
    EXPECT_EQ(logged("Preserved unavailable history before recovery at History Recovery "), 1U);
    std::vector<Bytes> archived;
    for (const auto& entry : directory_iterator(database().parent_path())) {
        const Path moved = entry.path() / database().filename();
        if (entry.is_directory() && exists(moved)) archived.push_back(readFile(moved));
    }
    EXPECT_TRUE(archived == std::vector{damaged});
    capture([&] { notes.copyText("on disk again"); });
}

TEST_F(Lifecycle, AnUnusableDataFolderStillGivesAWorkingRun) {
    const Path file = desktop.home() / "a file";
    writeFileAtomically(file, "");
    start({}, {"XDG_DATA_HOME=" + file.string()});
    awaitLog("Captured a clip.", [&] { notes.copyText("in memory"); });
    notes.clear();
    recall();
    EXPECT_EQ(desktop.paste(), "in memory");
}

TEST_F(Lifecycle, WithTheIconHiddenASecondStartOpensTheSettings) {
    start();
    EXPECT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
}

TEST_F(Lifecycle, WithoutATrayTheLauncherShowsThatItRuns) {
    setPreference("menuBarIconHidden", false);
    start();
    awaitActive(launcherTitle);
    EXPECT_EQ(logged("Menu-bar item did not attach"), 1U);
}

TEST_F(Lifecycle, ControlCommaOpensTheSettings) {
    start();
    openLauncher();
    desktop.press("ctrl+comma");
    awaitActive("Vorrel Settings");
}

TEST_F(Lifecycle, ItHoldsNoInternetSocket) {
    start();
    capture([&] { notes.copyText("https://example.com/"); });
    recall();

    const Path process = "/proc/" + std::to_string(program().pid());
    const Bytes localSockets = readFile(process / "net/unix") + readFile(process / "net/netlink");
    int sockets = 0;
    for (const auto& entry : directory_iterator(process / "fd")) {
        std::error_code closedMeanwhile;
        const std::string target = read_symlink(entry, closedMeanwhile);
        if (!target.starts_with("socket:[")) continue;
        ++sockets;
        EXPECT_THAT(localSockets, HasSubstr(" " + std::string(strip(target, "socket:[]"))));
    }
    EXPECT_GT(sockets, 0);
}

TEST_F(Lifecycle, QuittingDuringACaptureLeavesNothingBehind) {
    start();
    notes.copy({{"UTF8_STRING", repeated("slow ", 20'000), OwnerBehaviour::hangsInMidTransfer}});
    ASSERT_TRUE(waitUntil([&] { return !notes.contentRequests().empty(); }));
    EXPECT_EQ(quit(), 0);
    EXPECT_TRUE(is_empty(CaptureStagingDirectory::defaultRoot()));
    EXPECT_TRUE(storedTexts().empty());
}

TEST_F(Lifecycle, QuittingDuringAPasteLeavesNoKeyDown) {
    start();
    capture([&] { notes.copy({{"image/png", noisePng({1000, 1000})}}); });
    openLauncher();
    awaitLog("paste keystroke deferred", [&] { desktop.press("Return"); });
    EXPECT_EQ(quit(), 0);
    EXPECT_EQ(keyboard.modifiers(), "");
}

TEST(Logout, EndsTheProgramWithoutACrashOrALoss) {
    ApplicationRig rig;
    ClipboardOwner notes(rig.desktop);
    rig.start();
    rig.capture([&] { notes.copyText("before logging out"); });
    rig.desktop.killServer();
    EXPECT_THAT(rig.program().wait(), testing::Optional(testing::Lt(128))) << rig.program().errors();
    EXPECT_THAT(rig.storedTexts(), ElementsAre("before logging out"));
}

struct SecondStart : ApplicationTest {
    SecondStart() : ApplicationTest({.tray = true}) {}
};

TEST_F(SecondStart, OpensTheLauncherOfTheFirst) {
    const ClipboardOwner notes(desktop);
    start();
    EXPECT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive(launcherTitle);
}

TEST(Launch, SaysWhichSessionItNeeds) {
    const TemporaryHome home;
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=tty"}, "there is no display"},
        {{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0"}, "this is a Wayland session"},
    };
    for (const auto& [environment, diagnosis] : cases) {
        ChildProcess program({VORREL_PROGRAM}, environment);
        EXPECT_EQ(program.wait(), 1);
        EXPECT_THAT(program.errors(), testing::AllOf(HasSubstr(diagnosis), HasSubstr("needs an X11 session")));
    }
    EXPECT_TRUE(is_empty(home / "data"));
}

TEST_F(Lifecycle, ATestRunnerGetsAnIdleProcessUnlessItAsksForMore) {
    ChildProcess hosted({VORREL_PROGRAM}, {"XCTestBundlePath=", "QT_FORCE_STDERR_LOGGING=1"});
    ASSERT_TRUE(waitUntil([&] { return hosted.errors().find("starting nothing") != Bytes::npos; }));
    EXPECT_TRUE(is_empty(desktop.home() / "data"));

    start({"-uiTesting"}, {"XCTestBundlePath="});
    hosted.signal(SIGTERM);
    EXPECT_EQ(hosted.wait(), 0);
}

}  // namespace
}  // namespace vorrel

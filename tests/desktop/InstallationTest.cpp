#include "platform/system/Places.h"
#include "platform/x11/Workspace.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

struct Installation : ApplicationTest {
    void SetUp() override {
        // With a component named, the manifest of a real installation from this build is not overwritten.
        ASSERT_TRUE(
            outputOf({CMAKE_PROGRAM, "--install", BUILD_FOLDER, "--prefix", prefix, "--component", "Unspecified"}));
        executable = prefix / "bin/Vorrel";
    }

    const Path prefix = desktop.home() / "my $5 apps";
};

TEST_F(Installation, CapturesWithItsOwnHelperAndDecoders) {
    start();
    desktop.openTerminal("cat");
    capture([&] { desktop.copy("words"); });
    capture([&] { desktop.copy(samplePng({64, 64}), "image/png"); });
    capture([&] { desktop.copy(sampleHeic({64, 64}), "image/heic"); });
    capture([&] { desktop.copy(samplePdf({64, 64}), "application/pdf"); });
    EXPECT_THAT(query("SELECT kind FROM clips"), testing::UnorderedElementsAre("text", "image", "image", "graphic"));
}

TEST_F(Installation, IsKnownToTheDesktopByItsEntry) {
    const Path file = prefix / "share/applications/app.vorrel.desktop";
    EXPECT_THAT(readFile(file),
                testing::HasSubstr("\nExec=\"" + desktop.home().string() + R"(/my \\$5 apps/bin/Vorrel")"));
    const DesktopEntry entry = DesktopEntry::load(file).value();
    EXPECT_TRUE(exists(prefix / "share/icons/hicolor/scalable/apps" / (entry.icon + ".svg")));

    ScopedEnvironment environment;
    environment.set("XDG_DATA_DIRS", prefix / "share");
    start();
    const WindowHandle launcher = openLauncher();
    EXPECT_THAT(desktop.windowsOfClass("^" + entry.startupWindowClass + "$"), testing::Contains(launcher));
    EXPECT_EQ(Workspace().applicationOf(launcher).value().identity, ApplicationIdentity::of(entry));
}

}  // namespace
}  // namespace vorrel

#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <set>

#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/support/QtBitmap.h"
#include "Vorrel/ui/Theme.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using testing::HasSubstr;

struct PictureModes : testing::Test {
    PictureModes() { writeNewFile(shot, samplePng({120, 80})); }

    ChildProcess& run(CommandLine arguments) {
        arguments.insert(arguments.begin(), {VORREL_PROGRAM, "-uiTesting"});
        return desktop.start(arguments);
    }

    QImage picture(const std::string& name) const { return toQImage(decodeImage(readFile(folder / (name + ".png")))); }

    Desktop desktop{{.windowManager = false, .tray = false}};
    const Path shot = desktop.home() / "shot.png";
    const Path folder = desktop.home() / "new" / "pictures";
};

std::size_t colorCount(const QImage& image) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
    return std::set(pixels, pixels + image.sizeInBytes() / sizeof(QRgb)).size();
}

/// The sample at twice its size, inside a margin.
void expectPlateOfTheShot(const QImage& plate) {
    EXPECT_GT(plate.width(), 240);
    EXPECT_EQ(plate.pixelColor(plate.rect().center() - QPoint(60, 40)), Qt::red);
    EXPECT_EQ(plate.pixelColor(plate.rect().center() + QPoint(60, 40)), Qt::white);
}

TEST_F(PictureModes, DrawEachViewInLightAndDark) {
    const std::pair<const char*, std::string> modes[] = {
        {"-uiTestingRenderGraphicPreview", "graphic-preview"},
        {"-uiTestingRenderClipRowHint", "clip-rows"},
        {"-uiTestingRenderStudio", "studio"},
        {"-uiTestingRenderTabBar", "tab-bar"},
        {"-uiTestingRenderScreenshotsSettings", "screenshots-settings"},
        {"-uiTestingRenderMarketingAssets", "command-center"},
    };
    for (const auto& [flag, name] : modes) {
        SCOPED_TRACE(flag);
        ASSERT_EQ(run({flag, folder}).wait(), 0);
        const QImage light = picture(name + "-light");
        const QImage dark = picture(name + "-dark");
        EXPECT_GT(light.pixelColor(0, light.height() - 1).lightness(), 200);
        EXPECT_LT(dark.pixelColor(0, dark.height() - 1).lightness(), 80);
        EXPECT_GT(colorCount(light), 100U);
    }
    EXPECT_GT(colorCount(picture("plate")), 1000U);
}

/// The hue of most vivid pixels in the band at the top right of the guide, where the step rail is: the current step's
/// label is the only coloured text there.
int railHue(const QImage& guide) {
    std::vector<int> hues;
    for (int y = 0; y < 60; ++y) {
        for (int x = guide.width() / 2; x < guide.width(); ++x) {
            const QColor pixel = guide.pixelColor(x, y);
            if (pixel.hsvSaturationF() > 0.4 && pixel.valueF() > 0.6) hues.push_back(pixel.hsvHue());
        }
    }
    if (hues.empty()) return -1;
    std::ranges::nth_element(hues, hues.begin() + std::ssize(hues) / 2);
    return hues[hues.size() / 2];
}

TEST_F(PictureModes, DrawEveryStepOfTheGuideOnceItIsCurrent) {
    ASSERT_EQ(run({"-uiTestingRenderOnboarding", folder}).wait(), 0);
    const QColor stepColors[] = {VorrelTheme::success, VorrelTheme::accent, VorrelTheme::accentViolet,
                                 VorrelTheme::accentCoral, VorrelTheme::accentTeal};
    for (int step = 1; step <= 5; ++step) {
        const int hue = railHue(picture("onboarding-" + std::to_string(step)));
        EXPECT_NEAR(hue, stepColors[step - 1].hsvHue(), 8) << step;
    }
}

TEST_F(PictureModes, PlateAnImageOnEveryBackdrop) {
    ASSERT_EQ(run({"-uiTestingRenderPlate", shot, folder}).wait(), 0);
    std::set<Bytes> files;
    for (const BackdropPreset& preset : BackdropPreset::builtIns()) {
        expectPlateOfTheShot(picture("plate-" + preset.id));
        EXPECT_TRUE(files.insert(readFile(folder / ("plate-" + preset.id + ".png"))).second) << preset.id;
    }
}

TEST_F(PictureModes, LeaveAPlateToPasteUntilSomethingElseIsCopied) {
    // The process that stays behind becomes our child, so that we can see it end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The shell waits for the pipe to close, too.
    ChildProcess& script =
        desktop.start({"sh", "-ec", R"(said=$("$0" -uiTesting -uiTestingPlateToClipboard "$1" 2>&1); echo "$said")",
                       VORREL_PROGRAM, shot});
    ASSERT_EQ(script.wait(), 0);
    EXPECT_THAT(script.output(), HasSubstr("is on the clipboard"));
    expectPlateOfTheShot(toQImage(decodeImage(desktop.paste("image/png").value())));

    desktop.copy("something else");
    siginfo_t ended{};
    ASSERT_TRUE(waitUntil([&] { return waitid(P_ALL, 0, &ended, WEXITED | WNOHANG) == 0 && ended.si_pid != 0; }));
    EXPECT_EQ(ended.si_status, 0);
}

TEST_F(PictureModes, NameWhatTheyCannotReadOrWriteAndFail) {
    const Path missing = desktop.home() / "missing.png";
    const Path damaged = desktop.home() / "damaged.png";
    writeNewFile(damaged, readFile(shot, 60));
    createPrivateDirectories(folder / "tab-bar-dark.png");
    desktop.copy("as it was");

    const std::pair<CommandLine, Path> cases[] = {
        {{"-uiTestingRenderStudio", shot / "inside"}, shot / "inside"},
        {{"-uiTestingRenderTabBar", folder}, folder / "tab-bar-dark.png"},
        {{"-uiTestingRenderPlate", missing, folder}, missing},
        {{"-uiTestingRenderPlate", damaged, folder}, damaged},
        {{"-uiTestingRenderPlate", shot, damaged}, damaged},
        {{"-uiTestingPlateToClipboard", missing}, missing},
        {{"-uiTestingPlateToClipboard", damaged}, damaged},
    };
    for (const auto& [arguments, culprit] : cases) {
        ChildProcess& program = run(arguments);
        EXPECT_EQ(program.wait(), 1) << testing::PrintToString(arguments);
        EXPECT_THAT(program.errors(), testing::AllOf(HasSubstr("Vorrel: cannot"), HasSubstr(culprit.string())));
    }
    EXPECT_EQ(desktop.paste(), "as it was");
}

}  // namespace
}  // namespace vorrel

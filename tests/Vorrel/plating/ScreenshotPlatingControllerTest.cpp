#include "Vorrel/plating/ScreenshotPlatingController.h"

#include <sys/resource.h>

#include <cmath>

#include "Vorrel/plating/PlateRenderer.h"
#include "Vorrel/support/QtBitmap.h"
#include "tests/Vorrel/plating/Shots.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/images/SampleImages.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using CaptureMode = ScreenshotPlatingController::CaptureMode;
using Outcome = ScreenshotPlatingController::Outcome;

class Plating : public testing::Test {
protected:
    Plating() { desktop_.copy("before"); }

    bool plate(const Bytes& file, const PlateStyle& style = {}, bool smartCrop = false) {
        return replyOf<bool>([&](Reply<bool> reply) { controller_.plate(file, style, smartCrop, std::move(reply)); });
    }

    QImage pasted(const std::string& target = "image/png") {
        return toQImage(decodeImage(desktop_.paste(target).value()));
    }

    Desktop desktop_{{.windowManager = false}};
    Pasteboard pasteboard_;
    ScreenshotPlatingController controller_{pasteboard_};
};

TEST_F(Plating, PutsThePlateOnTheClipboardAsPngAndTiff) {
    const QImage shot = withCard(plainShot({500, 300}, Qt::white), {100, 60, 300, 180});
    ASSERT_TRUE(plate(encodePng(shot)));
    auto targets = desktop_.clipboardTargets();
    std::erase_if(targets, [](const std::string& target) { return target.find('/') == std::string::npos; });
    EXPECT_THAT(targets, testing::ElementsAre("image/png", "image/tiff"));
    EXPECT_EQ(pasted(), PlateRenderer::render(shot, {}).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(pasted("image/tiff"), pasted());

    ASSERT_TRUE(plate(encodePng(shot), {.paddingFraction = 0, .scale = 1}, true));
    EXPECT_EQ(pasted().size(), QSize(304, 184));
}

TEST_F(Plating, APhotoIsPlatedUpright) {
    ASSERT_TRUE(plate(sampleJpeg({200, 100}, 6), {.paddingFraction = 0, .scale = 1}));
    EXPECT_EQ(pasted().size(), QSize(100, 200));
    EXPECT_THAT(pasted().pixel(75, 50), ColorNear(Qt::red, 8));
}

TEST_F(Plating, RoundsAShotPastItsOwnCorners) {
    const QImage shot = withRoundedRect(plainShot({600, 400}, Qt::red), 24, Qt::blue);
    ASSERT_TRUE(plate(encodePng(shot),
                      {.backdrop = PlateColor{0, 0, 0}, .paddingFraction = 0, .cornerRadiusFraction = 0, .scale = 1}));
    EXPECT_THAT(pasted().pixel(5, 5), ColorNear(Qt::black, 0));
}

TEST_F(Plating, AFailureLeavesTheClipboardAlone) {
    EXPECT_FALSE(plate("no image"));
    EXPECT_FALSE(plate(decompressionBombPng()));
    EXPECT_FALSE(plate(samplePng({100, 100}), {.paddingFraction = std::nan("")}));
    EXPECT_EQ(desktop_.paste(), "before");
}

/// The most memory that the process has held, in MB.
long peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1000;
}

TEST_F(Plating, AShotTooLargeForItsPlateIsRefusedBeforeItIsDecoded) {
    // 64 million pixels would take 256 MB to decode, and twice that as a QImage; as a plate at scale 2, four times
    // more.
    const Bytes shot = decompressionBombPng(8000);
    const long before = peakMemory();
    EXPECT_FALSE(plate(shot));
    EXPECT_LT(peakMemory() - before, 64);
    EXPECT_EQ(desktop_.paste(), "before");
}

TEST_F(Plating, AWriteThatFailsIsReported) {
    desktop_.killServer();
    EXPECT_FALSE(plate(samplePng({100, 100})));
}

TEST_F(Plating, TheScreenshotFileIsAlwaysRemoved) {
    const struct {
        std::optional<Bytes> contents;
        bool captured;
        Outcome outcome;
    } cases[] = {{{}, true, Outcome::failed},
                 {"", true, Outcome::failed},
                 {"no image", true, Outcome::failed},
                 {samplePng({50, 50}), false, Outcome::cancelled},
                 {samplePng({50, 50}), true, Outcome::plated}};
    const Path file = ScreenshotPlatingController::temporaryFile();
    for (const auto& tool : cases) {
        ScreenshotPlatingController controller(pasteboard_, [&](const Path& path, CaptureMode mode, const auto& reply) {
            if (tool.contents) writeNewFile(path, *tool.contents);
            reply(tool.captured ? std::optional(mode) : std::nullopt);
        });
        EXPECT_EQ(replyOf<Outcome>([&](Reply<Outcome> reply) {
                      controller.captureAndPlate(file, CaptureMode::area, {}, false, std::move(reply));
                  }),
                  tool.outcome);
        EXPECT_FALSE(exists(file));
    }

    ScreenshotPlatingController(pasteboard_, [](const Path& path, auto...) {
        writeNewFile(path, "abandoned");
    }).captureAndPlate(file, CaptureMode::area, {}, false, {});
    EXPECT_FALSE(exists(file));
}

}  // namespace
}  // namespace vorrel

// The screenshot shortcuts and the launcher's backdrop action, from the key press to the history.

#include "platform/imaging/Imaging.h"
#include "platform/system/Places.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

constexpr const char* overlayTitle = "Vorrel Selection";

/// A red terminal, with precision capture off or on.
struct Plating : ApplicationTest, testing::WithParamInterface<bool> {
    Plating() {
        desktop.open({"xterm", "-bg", "#ff0000", "-geometry", "60x20+100+100", "-e", "cat"}, "xterm");
        desktop.xdotool({"mousemove", "280", "240"});
        setPreference("precisionCapture", GetParam());
        start();
    }

    /// Returns once the overlay takes the keys: until then they go to the window in front.
    void beginPicking(std::string_view key) {
        awaitLog("The selection overlay has the keyboard.", [&] { keyboard.tap({"Ctrl", "Alt", key}); });
    }

    /// The pointer was over the middle of the shot, so that is where it or any dimming would show.
    void expectPlateOfTheTerminal() {
        const Bytes png = desktop.paste("image/png").value();
        const Bitmap plate = decodeImage(png);
        const auto [width, height] = plate.size();
        int tinted = 0;
        for (int y = height / 2 - 80; y < height / 2 + 80; ++y) {
            for (int x = width / 2 - 80; x < width / 2 + 80; ++x) tinted += plate.at(x, y) != sampleRed;
        }
        EXPECT_EQ(tinted, 0);
        EXPECT_NE(plate.at(0, 0), sampleRed);
        EXPECT_EQ(decodeImage(desktop.paste("image/tiff").value()).size(), plate.size());

        const auto files = query("SELECT image_file FROM clips ORDER BY created_at DESC");
        EXPECT_TRUE(readFile(database().parent_path() / "images" / files.at(0)) == png);
    }
};

INSTANTIATE_TEST_SUITE_P(Precision, Plating, testing::Bool());

TEST_P(Plating, BothShortcutsPutAPlateOnTheClipboardAndIntoTheHistory) {
    beginPicking("S");
    capture([&] { desktop.xdotool({"click", "1"}); });
    expectPlateOfTheTerminal();

    beginPicking("A");
    capture([&] {
        desktop.xdotool({"mousemove", "160", "170", "mousedown", "1", "mousemove", "400", "310", "mouseup", "1"});
    });
    expectPlateOfTheTerminal();
    EXPECT_EQ(storedTexts().size(), 2U);
}

TEST_P(Plating, EscapeChangesNothingAndQuittingNeedsNoAnswer) {
    capture([&] { desktop.copy("before"); });
    beginPicking("A");
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(overlayTitle); }));

    beginPicking("S");
    EXPECT_EQ(desktop.paste(), "before");
    EXPECT_EQ(quit(), 0);
    EXPECT_THAT(storedTexts(), ElementsAre("before"));
}

struct Backdrop : ApplicationTest {};

TEST_F(Backdrop, FramesAClipInTheChosenStyleWithoutCroppingIt) {
    // Smart crop, which is on, would cut this down to its card.
    Bitmap picture({1000, 600});
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 1000; ++x) {
            const bool isCard = x >= 200 && x < 800 && y >= 150 && y < 450;
            picture.at(x, y) = !isCard ? sampleWhite : y < 300 ? sampleBlue : sampleGreen;
        }
    }
    setPreference("plateAspectID", "wide");
    desktop.openTerminal("cat");
    start();
    capture([&] { desktop.copy(encodePng(picture), "image/png"); });

    openLauncher();
    desktop.press("ctrl+k");
    capture([&] { desktop.press("Up Up Up Return"); });
    EXPECT_EQ(decodeImage(desktop.paste("image/png").value()).size(), (PixelSize{2517, 1416}));
}

}  // namespace
}  // namespace vorrel

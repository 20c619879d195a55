// Plating by keys alone with Orca running: the picker says its mode, each window or area that the keys move to, a
// cancel, and what reached the clipboard.

#include "platform/imaging/Imaging.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/screen_reader/ScreenReader.h"

namespace vorrel {
namespace {

constexpr const char* overlayTitle = "Vorrel Selection";
constexpr const char* plated = "Backdrop added. The framed image is on your clipboard.";

/// A red terminal behind an editor, and our own picker for both shortcuts.
struct PlatingWithOrca : ApplicationTest {
    PlatingWithOrca() {
        desktop.open({"xterm", "-bg", "#ff0000", "-geometry", "60x20+100+100", "-T", "red terminal", "-e", "cat"},
                     "xterm");
        desktop.openEditor(desktop.home() / "notes.txt");
        setPreference("precisionCapture", false);
        start();
        capture([&] { desktop.copy("before"); });
    }

    /// Returns once the overlay takes the keys: until then they go to the window in front.
    void beginPicking(std::string_view key) {
        awaitLog("The selection overlay has the keyboard.", [&] { keyboard.tap({"Ctrl", "Alt", key}); });
    }

    /// Presses the keys and waits until Orca says `text`; gives all it said meanwhile.
    std::vector<std::string> pressAndHear(std::string_view keys, std::string_view text) {
        desktop.press(keys);
        ScreenReader::Heard heard = orca.awaitSpoken(text);
        EXPECT_TRUE(heard) << keys << " never said \"" << text << "\" but " << testing::PrintToString(heard.utterances);
        return std::move(heard.utterances);
    }

    PixelSize plateSize() const {
        const auto png = desktop.paste("image/png");
        return png ? decodeImage(*png).size() : PixelSize{};
    }

    ScreenReader orca{desktop};
};

TEST_F(PlatingWithOrca, TabNamesEachWindowAndReturnTakesIt) {
    beginPicking("S");
    EXPECT_TRUE(orca.awaitSpoken("Window mode. Tab moves to the next window and Return takes it."));
    pressAndHear("Tab", "notes.txt - Mousepad, 1 of ");
    pressAndHear("Tab", "red terminal, XTerm, 2 of ");
    pressAndHear("shift+Tab", "notes.txt - Mousepad, 1 of ");
    pressAndHear("Down", "red terminal, XTerm, 2 of ");
    capture([&] { pressAndHear("Return", plated); });
    // The terminal, whose frame is more than 60 columns wide, on its backdrop.
    EXPECT_GT(plateSize().width, 600);
    EXPECT_EQ(storedTexts().size(), 2U);
}

TEST_F(PlatingWithOrca, ArrowsMoveAndShiftArrowsResizeTheArea) {
    beginPicking("A");
    EXPECT_TRUE(orca.awaitSpoken("Area mode. The arrow keys move the area, Shift with them resizes it"));
    // The first arrow shows where the area starts: half the screen, in its middle.
    pressAndHear("Right", "Area 640 by 400, at 320, 200");
    pressAndHear("Right", "Area 640 by 400, at 330, 200");
    pressAndHear("ctrl+Up", "Area 640 by 400, at 330, 150");
    pressAndHear("shift+Down shift+Down", "Area 640 by 420, at 330, 150");
    pressAndHear("shift+ctrl+Left", "Area 590 by 420, at 330, 150");
    capture([&] { pressAndHear("Return", plated); });
    const PixelSize size = plateSize();
    EXPECT_NEAR(double(size.width) / size.height, 590.0 / 420, 0.2);
}

TEST_F(PlatingWithOrca, SpaceSaysTheModeAndEscapeTheCancel) {
    beginPicking("S");
    EXPECT_TRUE(orca.awaitSpoken("Window mode."));
    pressAndHear("space", "Area mode.");
    pressAndHear("space", "Window mode.");
    pressAndHear("Tab Escape", "Screenshot cancelled.");
    EXPECT_TRUE(waitUntil([&] { return !windowTitled(overlayTitle); }));
    EXPECT_EQ(desktop.paste(), "before");

    // The pointer still picks, and what it took is said too.
    beginPicking("S");
    desktop.xdotool({"mousemove", "200", "200"});
    capture([&] { desktop.xdotool({"click", "1"}); });
    EXPECT_TRUE(orca.awaitSpoken(plated));
}

}  // namespace
}  // namespace vorrel

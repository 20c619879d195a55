#include "Vorrel/plating/FrozenDesktop.h"
#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/plating/SmartCropper.h"
#include "base/Strings.h"
#include "platform/system/Places.h"
#include "platform/x11/Connection.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "tests/Vorrel/plating/Shots.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/Desktop.h"

namespace vorrel {
namespace {

QImage screenshot() {
    return PrecisionCaptureEngine::grabScreen(ScreenCamera());
}

/// A red terminal on a real desktop, and the controller in a program of its own at the given scale. Positions are
/// pixels.
class Picking : public testing::TestWithParam<int> {
protected:
    Picking() { desktop_.copy("before"); }

    /// Its bounds with the frame, once it has drawn itself.
    QRect openTerminal(const QColor& color, const std::string& place) {
        desktop_.open({"xterm", "-bg", color.name().toStdString(), "-geometry", "60x20" + place, "-e", "cat"}, "xterm");
        const QRect bounds = frontWindow();
        waitOrThrow("the terminal's colour", [&] { return screenshot().pixel(bounds.center()) == color.rgb(); });
        return bounds;
    }

    static QRect frontWindow() {
        for (const StackedWindow& window : ScreenCamera().windows()) {
            if (window.role == StackedWindow::Role::ordinary && window.bounds.width > 24) return toQRect(window.bounds);
        }
        return {};
    }

    std::string nextReport() {
        waitOrThrow("a report of the host", [&] { return host_.output().find('\n', reportsRead_) != Bytes::npos; });
        std::string line(split(host_.output().substr(reportsRead_), '\n').front());
        reportsRead_ += line.size() + 1;
        return line;
    }

    void begin(const std::string& command) {
        host_.writeInput(command + "\n");
        ASSERT_EQ(nextReport(), "showing") << host_.errors();
    }

    void moveTo(QPoint point) { desktop_.xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y())}); }

    void click(QPoint point, const std::string& button = "1") {
        moveTo(point);
        desktop_.xdotool({"click", button});
    }

    void drag(const QRect& rect) {
        moveTo(rect.topLeft());
        desktop_.xdotool({"mousedown", "1"});
        moveTo(rect.bottomRight() + QPoint(1, 1));
        desktop_.xdotool({"mouseup", "1"});
    }

    QImage plate() {
        EXPECT_EQ(nextReport(), "plated") << host_.errors();
        return QImage::fromData(QByteArray::fromStdString(desktop_.paste("image/png").value_or("")));
    }

    /// Compares all but the rim and the corners.
    void expectPlateOf(const QRect& rect, const QImage& screen) {
        const QImage plated = plate().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(plated.size(), rect.size());
        const QMargins rim(8, 30, 8, 8);
        EXPECT_EQ(plated.copy(plated.rect() - rim), screen.copy(rect - rim));
    }

    Desktop desktop_;
    const QRect red_ = openTerminal(Qt::red, "+100+100");
    ChildProcess host_{{VORREL_PLATING_HOST}, {"QT_SCALE_FACTOR=" + std::to_string(GetParam())}};
    std::size_t reportsRead_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Scale, Picking, testing::Values(1, 2));

TEST_P(Picking, AClickTakesTheWindowWithoutDimmingOrPointer) {
    ASSERT_EQ(red_.topLeft(), QPoint(100, 100));
    for (const char* command : {"window crop", "precision crop"}) {
        begin(command);
        click(red_.center());
        const QImage plated = plate();
        ASSERT_EQ(plated.size(), red_.size());
        const QRect inside(40, 60, red_.width() - 50, red_.height() - 70);
        EXPECT_EQ(plated.copy(inside).convertToFormat(QImage::Format_RGB32), plainShot(inside.size(), Qt::red));
    }
    EXPECT_TRUE(desktop_.paste("image/tiff"));
    EXPECT_TRUE(is_empty(places::caches()));
}

TEST_P(Picking, ADragTakesAnAreaThatOnlyPrecisionSnaps) {
    const QRect around = red_ + QMargins(31, 31, 31, 31);
    const QRect corner(red_.center(), QSize(301, 203));
    const std::tuple<const char*, QRect, QSize> cases[] = {{"area", around, around.size()},
                                                           {"precision", around, red_.size()}};
    for (const auto& [command, dragged, size] : cases) {
        begin(command);
        drag(dragged);
        EXPECT_EQ(plate().size(), size) << command;
    }
    for (const char* command : {"area", "precision"}) {
        waitOrThrow("a redraw", [&] { return screenshot().pixel(red_.center()) == qRgb(255, 0, 0); });
        const QImage before = screenshot();
        begin(command);
        drag(corner);
        expectPlateOf(corner, before);
    }
}

TEST_P(Picking, DimsAllButTheHighlight) {
    const QRect blue = openTerminal(Qt::blue, "+600+300");
    moveTo(blue.center());
    begin("precision");
    const auto shows = [&](QRgb first, QRgb second) {
        return waitUntil([&] {
            const QImage screen = screenshot();
            return screen.pixel(red_.center()) == first && screen.pixel(blue.center()) == second;
        });
    };
    EXPECT_TRUE(shows(qRgb(199, 0, 0), qRgb(0, 0, 255)));
    moveTo(red_.center());
    EXPECT_TRUE(shows(qRgb(255, 0, 0), qRgb(0, 0, 199)));
}

class PickingUnscaled : public Picking {};
INSTANTIATE_TEST_SUITE_P(Scale, PickingUnscaled, testing::Values(1));

TEST_P(PickingUnscaled, CancellingChangesNothing) {
    const auto active = desktop_.activeWindow();
    // This window covers (-1, -1).
    desktop_.xdotool({"getactivewindow", "windowmove", "--sync", "--", "-50", "-50"});
    const std::function<void()> cancellations[] = {[&] { desktop_.press("a Return Escape"); },
                                                   [&] {
                                                       click({60, 60}, "3");
                                                   },
                                                   [&] {
                                                       click({900, 600});
                                                   }};
    for (const char* command : {"window", "area", "precision"}) {
        for (const auto& cancel : cancellations) {
            begin(command);
            cancel();
            EXPECT_EQ(nextReport(), "cancelled") << command;
        }
    }
    EXPECT_EQ(desktop_.paste(), "before");
    // The window manager gives the focus back once the overlay has gone.
    EXPECT_TRUE(waitUntil([&] { return desktop_.activeWindow() == active; }));
}

TEST_P(PickingUnscaled, EscapeWorksOnceTheShortcutLetsGoOfTheKeyboard) {
    {
        const x11::Connection x;
        x.reply(xcb_grab_keyboard_reply,
                xcb_grab_keyboard(x, false, x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        begin("area");
        xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        x.sync();
    }
    // Until the overlay has taken the keyboard that the shortcut held, Escape goes to the window in front.
    const SyntheticKeyboard probe;
    ASSERT_TRUE(waitUntil([&] { return probe.isHeldByAnotherClient(); }));
    desktop_.press("Escape");
    EXPECT_TRUE(waitUntil([&] { return host_.output().ends_with("cancelled\n"); }));
}

TEST_P(PickingUnscaled, SpaceSwitchesModeAndASecondRequestIsRefused) {
    begin("area");
    for (const char* command : {"window\n", "precision\n"}) {
        host_.writeInput(command);
        EXPECT_EQ(nextReport(), "cancelled");
    }
    desktop_.press("space");
    click(red_.center());
    EXPECT_EQ(plate().size(), red_.size());
}

TEST_P(PickingUnscaled, SmartCropTrimsAnAreaButNeverAWindow) {
    for (const char* command : {"area crop", "precision crop"}) {
        begin(command);
        // Precision would snap to a window that the area holds whole.
        drag(red_ + QMargins(60, 60, 60, -20));
        EXPECT_NEAR(plate().width(), red_.width(), 6) << command;
    }

    desktop_.openEditor(desktop_.home() / "notes.txt");
    const QRect editor = frontWindow();
    waitOrThrow("an editor that smart crop would trim",
                [&] { return SmartCropper::contentRect(screenshot().copy(editor)).has_value(); });
    for (const char* command : {"window crop", "precision crop"}) {
        begin(command);
        click(editor.center());
        EXPECT_EQ(plate().size(), editor.size()) << command;
    }
}

TEST_P(PickingUnscaled, ACoveredWindowIsTakenWhole) {
    const QRect blue = openTerminal(Qt::blue, "+200+200");
    const FrozenDesktop frozen({{{0, 0, 1280, 800}}});
    const auto window = ResolvedWindow::frontmostAt({120, 150}, frozen.windows()).value();
    const QPoint covered = blue.topLeft() + QPoint(50, 50);
    EXPECT_NE(window.ownerPID, 0);
    EXPECT_EQ(PrecisionCaptureEngine::capture({covered, QSizeF(8, 8)}, frozen.layout()), plainShot({8, 8}, Qt::blue));
    EXPECT_TRUE(waitUntil([&] { return frozen.pictureOf(window).pixel(covered - red_.topLeft()) == qRgb(255, 0, 0); }));
}

TEST_P(PickingUnscaled, AWindowEndsAtItsVisibleFrameAndBelongsToItsRealProcess) {
    const auto terminal = [&] {
        return ResolvedWindow::frontmostAt(red_.center(), ResolvedWindow::onScreenWindows(ScreenCamera().windows(), 1))
            .value();
    };
    const ResolvedWindow before = terminal();
    const x11::Connection x;
    const auto client = static_cast<xcb_window_t>(desktop_.activeWindow().value());
    auto extents = x.words(client, "_NET_FRAME_EXTENTS");
    ASSERT_GT(extents.at(2), 10U);

    // As under a manager whose frames hold their own shadow, and as a program in a sandbox has it.
    extents[2] -= 10;
    x.setProperty(client, x.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, extents);
    x.setProperty(client, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, std::vector<std::uint32_t>{2});
    x.sync();
    const ResolvedWindow after = terminal();
    EXPECT_EQ(after.bounds.toRect(), red_.adjusted(0, 10, 0, 0));
    EXPECT_EQ(after.ownerPID, before.ownerPID);
}

TEST_P(PickingUnscaled, AShapedWindowIsCutToItsShape) {
    desktop_.start({"xeyes", "-geometry", "200x150+150+150"});
    waitOrThrow("xeyes", [&] { return frontWindow() != red_; });
    const QRect eyes = frontWindow();
    const QPoint white = eyes.bottomLeft() + QPoint(50, -25);
    waitOrThrow("the eyes", [&] { return screenshot().pixel(white) == qRgb(255, 255, 255); });
    begin("window");
    click(white);
    const QImage plated = plate();
    ASSERT_EQ(plated.size(), eyes.size());
    EXPECT_THAT(plated.pixel(100, eyes.height() - 10), ColorNear(Qt::green, 0)) << "between the eyes";
    EXPECT_THAT(plated.pixel(white - eyes.topLeft()), ColorNear(Qt::white, 0));
}

TEST_P(PickingUnscaled, TheScreenshotNeverGoesThroughAPlantedLink) {
    const Path target = desktop_.home() / "target";
    writeFileAtomically(target, "kept");
    create_symlink(target, desktop_.home() / "shot.png");
    begin("window " + (desktop_.home() / "shot.png").string());
    click(red_.center());
    EXPECT_EQ(nextReport(), "failed");
    EXPECT_EQ(readFile(target), "kept");
}

}  // namespace
}  // namespace vorrel

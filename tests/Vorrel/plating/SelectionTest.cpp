#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/plating/PrecisionSelection.h"
#include "tests/Vorrel/plating/Shots.h"
#include "tests/support/Errors.h"

namespace vorrel {
namespace {

using Kind = PrecisionSelection::Kind;
using Role = StackedWindow::Role;

int idOf(const std::optional<ResolvedWindow>& window) {
    return window ? static_cast<int>(window->windowID) : 0;
}

TEST(ResolvedWindow, ListsOnlyWhatIsWorthPicking) {
    const std::vector<StackedWindow> stack{
        {.number = 1, .bounds = {0, 0, 47, 1000}},
        {.number = 2, .bounds = {0, 0, 200, 200}, .opacity = 0.05},
        {.number = 3, .bounds = {0, 0, 200, 200}, .role = Role::hint},
        {.number = 4, .bounds = {0, 0, 200, 200}},
        {.number = 5, .ownerPID = 9, .bounds = {10, 21, 48, 200}, .role = Role::menu},
        {.number = 6, .bounds = {0, 0, 200, 200}, .role = Role::desktop},
    };
    EXPECT_THAT(ResolvedWindow::onScreenWindows(stack, 2, {4}),
                testing::ElementsAre(ResolvedWindow{5, 9, {5, 10.5, 24, 100}, 101, 4}));
}

TEST(ResolvedWindow, APointWidensToTheEnclosingWindowOfAKnownOwner) {
    const auto pick = [](int childOwner, int mainOwner, QPointF point = {110, 110}) {
        return idOf(ResolvedWindow::windowAtPoint(
            point, {{1, childOwner, {98, 100, 50, 50}, 0, 0}, {2, mainOwner, {100, 100, 400, 300}, 0, 1}}));
    };
    EXPECT_EQ(pick(7, 7), 2);
    EXPECT_EQ(pick(7, 8), 1);
    EXPECT_EQ(pick(0, 0), 1);
    EXPECT_EQ(pick(7, 7, {500, 200}), 0);
}

TEST(PrecisionSelection, TellsClicksDragsAndSlipsApart) {
    const ResolvedWindow::List windows{{1, 7, {120, 120, 50, 50}, 0, 0}, {2, 7, {100, 100, 200, 100}, 0, 1}};
    const struct {
        SelectionMode mode;
        QPointF start, end;
        Kind kind;
        QRectF rect;
        int window;
    } cases[] = {
        {SelectionMode::precision, {130, 130}, {133, 133}, Kind::window, {100, 100, 200, 100}, 2},
        {SelectionMode::precision, {10, 10}, {10, 10}, Kind::cancelled, {}, 0},
        {SelectionMode::precision, {130, 130}, {137.9, 330}, Kind::cancelled, {}, 0},
        {SelectionMode::precision, {18, 18}, {10, 10}, Kind::area, {10, 10, 8, 8}, 0},
        {SelectionMode::precision, {108, 108}, {292, 192}, Kind::area, {100, 100, 200, 100}, 2},
        {SelectionMode::precision, {0, 0}, {400, 250}, Kind::area, {100, 100, 200, 100}, 2},
        {SelectionMode::precision, {0, 0}, {400, 251}, Kind::area, {0, 0, 400, 251}, 0},
        {SelectionMode::area, {90, 90}, {310, 210}, Kind::area, {90, 90, 220, 120}, 0},
        {SelectionMode::area, {130, 130}, {130, 130}, Kind::cancelled, {}, 0},
        {SelectionMode::window, {10, 10}, {130, 130}, Kind::window, {120, 120, 50, 50}, 1},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        const auto selection = PrecisionSelection::between(expected.start, expected.end, expected.mode, windows);
        EXPECT_EQ(selection.kind, expected.kind);
        EXPECT_EQ(selection.rect, expected.rect);
        EXPECT_EQ(idOf(selection.window), expected.window);
    }
}

TEST(PrecisionCaptureEngine, TakesThePartOnTheDisplayThatShowsMost) {
    using namespace PrecisionCaptureEngine;
    const DisplayLayout layout{{{0, 0, 200, 200}, {200, 0, 200, 100}}, 2};
    const QImage screen = withCard(plainShot({800, 400}, Qt::white), {400, 0, 400, 200});
    EXPECT_EQ(capture({10, 10, 100.25, 50}, layout, screen).size(), QSize(201, 100));
    EXPECT_EQ(capture({180, 10, 60, 50}, layout, screen), screen.copy(400, 20, 80, 100));
    EXPECT_EQ(capture({170, 10, 60, 50}, layout, screen), screen.copy(340, 20, 60, 100));
    EXPECT_EQ(errorOf<CaptureError>([&] {
                  capture({250, 120, 50, 50}, layout, screen);
              }),
              CaptureError::displayNotFound);
    EXPECT_EQ(errorOf<CaptureError>([&] { capture({397, 0, 500, 50}, layout, screen); }), CaptureError::captureFailed);
}

}  // namespace
}  // namespace vorrel

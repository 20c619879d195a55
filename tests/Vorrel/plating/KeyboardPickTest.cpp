#include "Vorrel/plating/KeyboardPick.h"

#include <gmock/gmock.h>

namespace vorrel {
namespace {

using Kind = PrecisionSelection::Kind;

/// A screen of 1000 × 600 points with a window that fills most of the area where the keys start.
KeyboardPick pickOnScreen() {
    const ResolvedWindow front{1, 7, {300, 200, 380, 240}, 0, 0};
    const ResolvedWindow back{2, 8, {0, 0, 200, 100}, 0, 3};
    return {{{front, "Front"}, {back, "Back"}}, {0, 0, 1000, 600}, {0, 0, 1000, 600}};
}

std::optional<QString> press(KeyboardPick& pick, int key, Qt::KeyboardModifiers modifiers = {},
                             SelectionMode mode = SelectionMode::area) {
    return pick.press(key, modifiers, mode);
}

TEST(KeyboardPick, StepsRoundTheWindowsEitherWay) {
    KeyboardPick pick = pickOnScreen();
    EXPECT_EQ(pick.selection(SelectionMode::window), std::nullopt);
    const std::pair<int, const char*> steps[] = {
        {Qt::Key_Backtab, "Back, 2 of 2"}, {Qt::Key_Tab, "Front, 1 of 2"}, {Qt::Key_Up, "Back, 2 of 2"},
        {Qt::Key_Right, "Front, 1 of 2"},  {Qt::Key_Down, "Back, 2 of 2"},
    };
    for (const auto& [key, said] : steps) EXPECT_EQ(press(pick, key, {}, SelectionMode::window), said) << said;
    EXPECT_EQ(pick.selection(SelectionMode::window)->rect, QRectF(0, 0, 200, 100));
    EXPECT_EQ(pick.highlight(), QRectF(0, 0, 200, 100));

    // Space, Return and Escape are the overlay's; Tab has no use for an area.
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A})
        EXPECT_EQ(press(pick, key, {}, SelectionMode::window), std::nullopt) << key;
    EXPECT_EQ(press(pick, Qt::Key_Tab), std::nullopt);
    EXPECT_EQ(KeyboardPick({}, {0, 0, 100, 100}, {0, 0, 100, 100}).press(Qt::Key_Tab, {}, SelectionMode::window),
              "No window to pick.");
}

TEST(KeyboardPick, TheAreaStaysOnTheScreenAndNeverVanishes) {
    KeyboardPick pick = pickOnScreen();
    EXPECT_EQ(press(pick, Qt::Key_Left), "Area 500 by 300, at 250, 150") << "where it starts";
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int times;
        const char* said;
    } steps[] = {
        {Qt::Key_Left, Qt::NoModifier, 1, "Area 500 by 300, at 240, 150"},
        {Qt::Key_Up, Qt::ControlModifier, 10, "Area 500 by 300, at 240, 0"},
        {Qt::Key_Right, Qt::ShiftModifier, 100, "Area 760 by 300, at 240, 0"},
        {Qt::Key_Right, Qt::NoModifier, 1, "Area 760 by 300, at 240, 0"},
        {Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, 10, "Area 760 by 10, at 240, 0"},
        {Qt::Key_Down, Qt::NoModifier, 100, "Area 760 by 10, at 240, 590"},
        {Qt::Key_Left, Qt::ShiftModifier, 3, "Area 730 by 10, at 240, 590"},
    };
    for (const auto& step : steps) {
        std::optional<QString> said;
        for (int time = 0; time < step.times; ++time) said = press(pick, step.key, step.modifiers);
        EXPECT_EQ(said, step.said);
    }
    EXPECT_EQ(pick.selection(SelectionMode::area), (PrecisionSelection{Kind::area, {240, 590, 730, 10}}));
}

// As a drag over the same area would.
TEST(KeyboardPick, OnlyPrecisionSnapsTheAreaToAWindowThatItFrames) {
    KeyboardPick pick = pickOnScreen();
    press(pick, Qt::Key_Down, {}, SelectionMode::precision);
    EXPECT_EQ(pick.selection(SelectionMode::area)->rect, QRectF(250, 150, 500, 300));
    const PrecisionSelection snapped = pick.selection(SelectionMode::precision).value();
    EXPECT_TRUE(snapped.snappedToWindow());
    EXPECT_EQ(snapped.rect, QRectF(300, 200, 380, 240));

    pick.reset();
    EXPECT_EQ(pick.highlight(), std::nullopt);
    EXPECT_EQ(pick.selection(SelectionMode::precision), std::nullopt);
}

}  // namespace
}  // namespace vorrel

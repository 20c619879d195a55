#include "VerazAda/history/LauncherState.h"

#include <gtest/gtest.h>

#include "tests/support/Samples.h"

namespace vorrel {
namespace {

struct LauncherStateTest : testing::Test {
    const Clip a = textClip("apple"), b = textClip("berry"), c = textClip("cherry");
    LauncherState state{{a, b, c}};
};

TEST_F(LauncherStateTest, StepsAroundBothEnds) {
    EXPECT_EQ(state.selectedItem(), a);
    state.selectPrevious();
    EXPECT_EQ(state.selectedItem(), c);
    state.selectNext();
    EXPECT_EQ(state.selectedItem(), a);

    state.setQuery("nothing");
    state.selectNext();
    state.selectPrevious();
    EXPECT_EQ(state.selectedItem(), nullptr);
}

TEST_F(LauncherStateTest, TheSelectionFollowsItsClipOrKeepsItsPlace) {
    state.selectItem(b->id);
    const std::vector<std::pair<Clips, Clip>> cases{{{b, a}, b}, {{a, c}, c}, {{a}, a}, {{}, nullptr}};
    for (const auto& [items, expected] : cases) {
        LauncherState changed = state;
        changed.setItems(items);
        EXPECT_EQ(changed.selectedItem(), expected);
    }
    state.setQuery("rry");
    state.selectItem(a->id);
    EXPECT_EQ(state.selectedIndex(), 0U);
    EXPECT_EQ(state.selectedItem(), b);
}

TEST_F(LauncherStateTest, NumberKeysReachTheFirstNineVisibleClips) {
    EXPECT_EQ(state.quickPasteItem(3), c);
    EXPECT_EQ(state.quickPasteItem(0), nullptr);
    EXPECT_EQ(state.quickPasteItem(4), nullptr);
    EXPECT_EQ(LauncherState(Clips(12, a)).quickPasteItem(10), nullptr);
}

}  // namespace
}  // namespace vorrel

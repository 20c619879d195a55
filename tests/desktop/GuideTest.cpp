#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

constexpr const char* guideTitle = "Welcome to Vorrel";

struct FirstStart : ApplicationTest {
    FirstStart() {
        setPreference("onboardingCompleted", false);
        start();
        guide = awaitActive(guideTitle);
    }

    // The guide would have opened before the launcher, which only a shortcut asks for.
    bool showsGuideAfterRestart() {
        EXPECT_EQ(quit(), 0);
        start();
        keyboard.tap({"Super", "Shift", "C"});
        waitOrThrow("a window", [&] { return windowTitled(launcherTitle) || windowTitled(guideTitle); });
        return windowTitled(guideTitle).has_value();
    }

    WindowHandle guide{};
};

TEST_F(FirstStart, TheGuideIsWalkedToTheLauncherWithThreeRealCopies) {
    // The first Enter is too early: the promise has to be acknowledged.
    desktop.press("Return Tab space Return Return Return Return");
    for (const char* text : {"one", "two", "three"}) {
        desktop.press("Return");
        capture([&] { desktop.copy(text); });
        EXPECT_EQ(preferences().value("onboardingCompleted", false), false);
    }

    // The guide looks at the history twice a second.
    ASSERT_TRUE(waitUntil([&] {
        if (!windowTitled(guideTitle)) return true;
        click(guide, 700, 648);
        return false;
    }));
    awaitActive(launcherTitle);
    EXPECT_FALSE(showsGuideAfterRestart());
}

TEST_F(FirstStart, ASkippedGuideDoesNotComeBack) {
    desktop.press("Tab Tab space");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(guideTitle); }));
    EXPECT_FALSE(showsGuideAfterRestart());
}

TEST_F(FirstStart, AClosedGuideComesBack) {
    desktop.press("alt+F4");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(guideTitle); }));
    EXPECT_TRUE(program().isRunning());
    EXPECT_TRUE(showsGuideAfterRestart());
}

}  // namespace
}  // namespace vorrel

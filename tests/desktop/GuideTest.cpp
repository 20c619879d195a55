#include <chrono>

#include "tests/desktop/ApplicationTest.h"
#include "tests/support/screen_reader/ScreenReader.h"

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

    // The guide looks at the history twice a second, and its button does nothing before the look that sees the third
    // copy. A click waits for its answer: one more, once the guide is gone, would land on what took its place.
    ASSERT_TRUE(waitUntil([&] {
        click(guide, 700, 648);
        return waitUntil([&] { return !windowTitled(guideTitle); }, std::chrono::seconds(2));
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

/// As a screen reader reads the guide, every word of it.
struct GuideWithOrca : ApplicationTest {
    static constexpr const char* vorrel = "Vorrel";
    ScreenReader orca{desktop};
};

TEST_F(GuideWithOrca, ThePastePageSaysWhatIsTrueOnThisDesktop) {
    setPreference("onboardingCompleted", false);
    start();
    awaitActive(guideTitle);
    desktop.press("Tab space Return");
    ASSERT_TRUE(waitUntil([&] { return orca.named(vorrel, "Paste with one key.").has_value(); }));

    // This desktop lets Vorrel press keys, so there is nothing to allow.
    EXPECT_TRUE(orca.named(vorrel, "One-key paste is ready"));
    const auto says = [&](const std::string& words) {
        return orca.find(vorrel, [&](const auto& element) { return element.name.find(words) != std::string::npos; });
    };
    EXPECT_TRUE(says("Nothing to allow"));
    const auto refusal = says("until you allow it");
    EXPECT_FALSE(refusal) << refusal->name;
}

}  // namespace
}  // namespace vorrel

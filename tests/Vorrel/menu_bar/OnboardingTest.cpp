#include <gmock/gmock.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>

#include "Vorrel/menu_bar/onboarding/OnboardingDemoCanvas.h"
#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/menu_bar/onboarding/OnboardingWindowController.h"
#include "Vorrel/menu_bar/onboarding/StepRail.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/ui/Theme.h"
#include "tests/Vorrel/menu_bar/Inspection.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Step = OnboardingStep;

struct Onboarding : testing::Test {
    Onboarding() { controller.show(); }

    void click(const QString& title) const {
        QAbstractButton* button = buttonIn(view, title);
        ASSERT_NE(button, nullptr) << title.toStdString();
        button->click();
    }

    void pressEnter() const {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(view.focusWidget(), &press);
    }

    TemporaryDirectory folder;
    Preferences preferences{folder.path()};
    std::vector<std::string> events;
    bool isTrusted = false;
    std::int64_t clips = 0;
    int polls = 0;
    OnboardingState state{[this] { events.emplace_back("completed"); }};
    OnboardingWindowController controller{state,
                                          preferences,
                                          {.isAccessibilityTrusted = [this] { return isTrusted; },
                                           .requestAccessibility = [this] { isTrusted = true; },
                                           .loadHistoryCount =
                                               [this](const Reply<std::int64_t>& reply) {
                                                   ++polls;
                                                   reply(clips);
                                               },
                                           .openFirstWin = [this] { events.emplace_back("opened"); }}};
    QWidget& view = controller.window();
};

double luminance(const QColor& color) {
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// The backdrop's ribbons are lighter than its ink, and some of them pass behind the rail.
TEST_F(Onboarding, TheStepRailIsLegibleOnTheLightestPartOfTheBackdrop) {
    StepRail* rail = nullptr;
    for (QWidget* child : view.findChildren<QWidget*>()) rail = rail ? rail : dynamic_cast<StepRail*>(child);
    ASSERT_TRUE(rail);
    const QRect area(rail->mapTo(&view, QPoint()), rail->size());
    rail->hide();
    const QImage backdrop = view.grab().toImage();
    QColor ground = Qt::black;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (luminance(backdrop.pixelColor(x, y)) > luminance(ground)) ground = backdrop.pixelColor(x, y);
        }
    }
    for (const QColor& ink : {StepRail::passedInk, StepRail::aheadInk}) {
        const QColor drawn = blend(ground, QColor(ink.red(), ink.green(), ink.blue()), ink.alphaF());
        EXPECT_GE((luminance(drawn) + 0.05) / (luminance(ground) + 0.05), 4.5) << ink.alpha();
    }
    EXPECT_GT(StepRail::passedInk.alpha(), StepRail::aheadInk.alpha());
}

TEST_F(Onboarding, ThePrivacyPromiseMustBeAcknowledgedOnce) {
    EXPECT_EQ(buttonIn(view, "Back"), nullptr);
    state.goBack();
    state.advance();
    pressEnter();
    EXPECT_EQ(state.step(), Step::privacy);

    click("I understand");
    pressEnter();
    EXPECT_EQ(state.step(), Step::accessibility);
    click("Back");
    EXPECT_TRUE(buttonIn(view, "I understand")->isChecked());

    state.reset();
    EXPECT_FALSE(buttonIn(view, "I understand")->isChecked());
    EXPECT_FALSE(buttonIn(view, "Continue")->isEnabled());
}

TEST_F(Onboarding, EachNewPageTakesTheFocusAtItsTitleAndTabGoesOnToItsControl) {
    // What a screen reader hears of the focus: a heading, by its words.
    const auto focusedText = [&] {
        const QAccessibleInterface* element = QAccessible::queryAccessibleInterface(view.focusWidget());
        if (!element || element->role() != QAccessible::Heading) return std::string();
        return element->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(focusedText(), "Your clipboard, kept private.");
    click("I understand");
    click("Continue");
    EXPECT_EQ(focusedText(), "Paste with one key.");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(view.focusWidget(), &tab);
    EXPECT_EQ(view.focusWidget(), buttonIn(view, "Enable One-Key Paste…"));
    pressEnter();
    EXPECT_EQ(state.step(), Step::accessibility) << "Enter belongs to the control with the focus";

    click("Continue");
    EXPECT_EQ(focusedText(), "Choose your shortcut.");
    click("Back");
    EXPECT_EQ(focusedText(), "Paste with one key.");
    pressEnter();
    EXPECT_EQ(state.step(), Step::shortcut);
}

TEST_F(Onboarding, OneKeyPasteIsOptionalAndShowsAGrant) {
    state.setStep(Step::accessibility);
    EXPECT_THAT(textsIn(view), Contains("One-key paste is optional"));
    EXPECT_TRUE(state.canContinue());
    click("Enable One-Key Paste…");
    EXPECT_THAT(textsIn(view), Contains("One-key paste is ready"));
    EXPECT_EQ(buttonIn(view, "Enable One-Key Paste…"), nullptr);
}

TEST_F(Onboarding, AShortcutConflictHoldsTheUserUntilItIsGone) {
    controller.close();
    preferences.shortcutConflict.set(ShortcutConflict{HotkeyRole::openHistory});
    state.reset();
    controller.show();
    state.setStep(Step::shortcut);
    EXPECT_THAT(textsIn(view), Contains("The combination for “Open history” is already used. Record another one."));
    click("Continue");
    EXPECT_EQ(state.step(), Step::shortcut);

    preferences.shortcutConflict.set(std::nullopt);
    EXPECT_THAT(textsIn(view), Contains("Your shortcut is ready wherever you work."));
    click("Continue");
    EXPECT_EQ(state.step(), Step::workflows);
}

TEST_F(Onboarding, ThePagesNameTheUsersShortcutWithOneKeycapForEachKey) {
    state.setStep(Step::shortcut);
    preferences.openShortcut.set({49, HotkeyCombination::control | HotkeyCombination::option, "Space"});
    std::vector<std::string> keycaps;
    for (const QWidget* cap : view.findChildren<QWidget*>("onboarding.keycap")) {
        if (cap->isVisible()) keycaps.push_back(textsIn(*cap).at(0));
    }
    EXPECT_THAT(keycaps, ElementsAre("Ctrl", "Alt", "Space"));

    state.setStep(Step::firstWin);
    EXPECT_THAT(textsIn(view), Contains(HasSubstr("then press Ctrl+Alt+Space to open")));
}

TEST_F(Onboarding, TheFirstWinNeedsThreeClipsAndCountsOnlyWhileItShows) {
    state.setStep(Step::workflows);
    EXPECT_EQ(polls, 0);
    clips = 2;
    click("Continue");
    ASSERT_TRUE(runUntil([&] { return state.capturedItemCount() == 2; }));
    pressEnter();
    state.completeFirstWin();
    EXPECT_THAT(events, IsEmpty());

    clips = 7;
    ASSERT_TRUE(runUntil([&] { return state.isFirstWinReady(); }));
    EXPECT_THAT(textsIn(view), Contains("7 of 3 clips ready"));
    pressEnter();
    state.completeFirstWin();
    EXPECT_THAT(events, ElementsAre("completed", "opened"));

    // A timer that is due after the poll's would have been.
    controller.close();
    const int before = polls;
    bool isOver = false;
    QTimer::singleShot(std::chrono::milliseconds(600), [&] { isOver = true; });
    ASSERT_TRUE(runUntil([&] { return isOver; }));
    EXPECT_EQ(polls, before);
}

TEST_F(Onboarding, SkippingCompletesOnceForEachRunAndClosingDoesNot) {
    view.close();
    EXPECT_THAT(events, IsEmpty());
    controller.show();
    click("Skip Setup");
    click("Skip Setup");
    EXPECT_THAT(events, ElementsAre("completed"));

    state.reset();
    state.setStep(Step::firstWin);
    click("Finish without demo");
    EXPECT_THAT(events, ElementsAre("completed", "completed"));
}

TEST_F(Onboarding, AssistiveTechnologyReadsNothingOfTheDemo) {
    state.setStep(Step::privacy);
    state.setPrivacyAcknowledged(true);
    for (const Step step : allOnboardingSteps) {
        state.setStep(step);
        const auto children = view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const auto isDemo = [](const QWidget* child) {
            return dynamic_cast<const OnboardingDemoCanvas*>(child) && child->isVisible();
        };
        const auto found = std::ranges::find_if(children, isDemo);
        ASSERT_NE(found, children.end());
        const QWidget* demo = *found;
        ASSERT_FALSE(demo->findChildren<QWidget*>().isEmpty());
        std::vector<std::string> read;
        for (const QAccessibleInterface* element : accessibleTree(view)) {
            auto* widget = qobject_cast<QWidget*>(element->object());
            if (widget != demo && demo->isAncestorOf(widget))
                read.push_back(element->text(QAccessible::Name).toStdString());
            if (widget != demo) continue;
            EXPECT_TRUE(element->state().invisible);
            EXPECT_EQ(element->childCount(), 0);
            EXPECT_EQ(element->text(QAccessible::Name), "");
        }
        EXPECT_THAT(read, IsEmpty()) << static_cast<int>(step);
    }
}

TEST_F(Onboarding, EveryPageFitsTheWindow) {
    for (const Step step : allOnboardingSteps) {
        state.setStep(step);
        EXPECT_THAT(clippedTextsIn(view), IsEmpty());
        EXPECT_EQ(view.height(), 700) << static_cast<int>(step);
    }

    const HotkeyCombination longest{121, 0x1E0000, "Page Down"};
    for (const HotkeyRole role : allHotkeyRoles) preferences.shortcut(role).set(longest);
    for (const Step step : allOnboardingSteps) {
        state.setStep(step);
        EXPECT_THAT(clippedTextsIn(view), IsEmpty());
    }
}

}  // namespace
}  // namespace vorrel

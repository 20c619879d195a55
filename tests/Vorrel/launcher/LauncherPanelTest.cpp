#include <gmock/gmock.h>

#include <QInputMethodEvent>

#include "Vorrel/launcher/LauncherGeometry.h"
#include "tests/Vorrel/launcher/desktop_fixture/PanelRig.h"
#include "tests/support/Samples.h"
#include "tests/support/qt_main/MainLoop.h"

#define AWAIT(condition) ASSERT_TRUE(runUntil([&] { return bool(condition); })) << #condition

namespace vorrel {
namespace {

using testing::ElementsAre;

struct LauncherPanel : testing::Test, DesktopApplication, PanelRig {
    explicit LauncherPanel(const DesktopOptions& options = {.tray = false}) : DesktopApplication(options) {
        launcher.store(Texts{"first", "second", "third"});
    }

    void open() {
        desktop.press("super+shift+c");
        AWAIT(isFocused());
    }

    WindowHandle openTerminal() { return desktop.openTerminal("cat"); }

    /// Lets the panel look at the focus several times. For showing that it stays: no event marks that.
    void letFocusWatchRun() {
        bool hasPassed = false;
        QTimer::singleShot(900, [&] { hasPassed = true; });
        AWAIT(hasPassed);
    }
};

TEST_F(LauncherPanel, TakesTheFocusFromABusyEditorAndPastesIntoItAgainAndAgain) {
    const Path file = desktop.home() / "note.txt";
    const WindowHandle editor = desktop.openEditor(file);
    std::string expected;
    for (const auto& [keys, clip] :
         {std::pair{"s e c Return", "second"}, {"Up KP_Enter", "third"}, {"ctrl+1", "first"}}) {
        desktop.type("+");
        open();
        desktop.press(keys);
        expected += std::string("+") + clip;
        AWAIT(!panel.isVisible() && desktop.activeWindow() == editor);
        AWAIT((desktop.press("ctrl+s"), readFile(file) == expected));
    }
}

TEST_F(LauncherPanel, ClosesByEscapeTheShortcutTheWindowManagerOrLosingTheFocus) {
    const WindowHandle terminal = openTerminal();
    for (const char* keys : {"Escape", "super+shift+c", "alt+F4"}) {
        open();
        desktop.press(keys);
        AWAIT(!panel.isVisible() && !model.isVisible() && desktop.activeWindow() == terminal);
    }
    open();
    desktop.activate(terminal);
    AWAIT(!panel.isVisible() && !model.isVisible());
    open();
    desktop.xdotool({"set_desktop", "1"});
    AWAIT(!panel.isVisible());
    open();
}

TEST_F(LauncherPanel, StaysBehindItsPreviewAndMenuAndWhileAnotherShortcutIsHeld) {
    openTerminal();
    open();
    desktop.press("space");
    AWAIT(model.previewItem());
    desktop.xdotool({"keydown", "ctrl+alt+p"});
    letFocusWatchRun();
    desktop.xdotool({"keyup", "p", "keyup", "ctrl+alt"});
    AWAIT(isFocused());
    ASSERT_EQ(model.query(), "");
    desktop.press("Down ctrl+k");
    AWAIT(QApplication::activePopupWidget());
    letFocusWatchRun();
    desktop.press("Down Escape");
    AWAIT(!model.isActionMenuPresented() && isFocused());
    EXPECT_EQ(launcher.selected(), "second") << "the menu keeps its own keys";
}

TEST_F(LauncherPanel, ASheetKeepsItsKeysAndThePanelAndGivesTheFocusBack) {
    const WindowHandle terminal = openTerminal();
    const auto isSheetFocused = [] {
        return QApplication::activeModalWidget() && QApplication::activeWindow() == QApplication::activeModalWidget();
    };
    open();
    desktop.press("ctrl+p");
    AWAIT(model.selectedItem()->isPinned);
    model.presentKeeperEditor();
    AWAIT(isSheetFocused());
    desktop.press("BackSpace a space b Return");
    AWAIT(!model.isSheetPresented() && isFocused());
    EXPECT_EQ(launcher.stored().at(0)->keeperName, "a b");
    EXPECT_EQ(launcher.listed().size(), 3U);

    model.presentKeeperEditor();
    AWAIT(isSheetFocused());
    desktop.activate(terminal);
    letFocusWatchRun();
    EXPECT_TRUE(panel.isVisible() && model.isSheetPresented());
    desktop.xdotool({"set_desktop", "1"});
    AWAIT(!panel.isVisible() && !QApplication::activeModalWidget());
}

TEST_F(LauncherPanel, HoldingBackspaceEmptiesTheQueryAndDeletesNothing) {
    open();
    desktop.type("fir st");
    AWAIT(model.query() == "fir st");
    desktop.xdotool({"keydown", "BackSpace"});
    AWAIT(model.query().empty());
    letFocusWatchRun();
    desktop.xdotool({"keyup", "BackSpace"});
    desktop.press("Down Down BackSpace");
    AWAIT(launcher.notice() == LauncherNotice::Kind::deleted);
    launcher.settle();
    EXPECT_THAT(textsOf(launcher.stored()), ElementsAre("first", "second"));
}

TEST_F(LauncherPanel, TheLetterOfAShortcutThatIsLetGoLastIsNotTyped) {
    open();
    desktop.press("c");
    AWAIT(model.query() == "c");
    panel.hide();
    desktop.xdotool({"keydown", "super+shift+c"});
    AWAIT(isFocused());
    desktop.xdotool({"keyup", "super+shift"});
    letFocusWatchRun();
    desktop.xdotool({"keyup", "c"});
    desktop.type("sec");
    AWAIT(model.query().ends_with("sec"));
    EXPECT_EQ(model.query(), "sec");
}

TEST_F(LauncherPanel, AHeldKeyThatOpensOrClosesASheetAnswersNothingElse) {
    launcher.store(Texts{"see /home/ada/notes"});
    const auto hold = [&](const std::string& key, const std::function<bool()>& hasActed) {
        desktop.xdotool({"keydown", key});
        AWAIT(hasActed());
        letFocusWatchRun();
        desktop.xdotool({"keyup", key});
    };
    open();
    model.selectItem(launcher.stored({.text = "ada"}).at(0)->id);
    desktop.press("ctrl+k");
    AWAIT(QApplication::activePopupWidget());
    desktop.press("Down");
    hold("Return", [&] { return model.isSheetPresented(); });
    ASSERT_TRUE(model.safePasteReview());
    hold("Escape", [&] { return !model.isSheetPresented(); });
    AWAIT(isFocused());
    EXPECT_EQ(desktop.paste(), std::nullopt);
}

TEST_F(LauncherPanel, TheInstructionFieldAndTheFilterButtonsGetTheirKeys) {
    open();
    desktop.press("ctrl+shift+s alt+f space");
    AWAIT(QApplication::activePopupWidget());
    desktop.press("Escape");
    AWAIT(!QApplication::activePopupWidget());
    EXPECT_FALSE(model.previewItem());
    desktop.press("Down");
    AWAIT(QApplication::activePopupWidget());
    QWidget* menuButton = QApplication::focusWidget();
    desktop.press("Down Return");
    AWAIT(model.hasActiveFilters() && !QApplication::activePopupWidget());
    // Back at the menu's button, whose Down opens the menu again.
    AWAIT(QApplication::focusWidget() == menuButton);
    desktop.press("Down");
    AWAIT(QApplication::activePopupWidget());
    desktop.press("Escape");
    AWAIT(!QApplication::activePopupWidget() && QApplication::focusWidget() == menuButton);

    model.toggleContextPackPanel();
    panel.window().findChild<QWidget*>("context.pack.instruction")->setFocus();
    desktop.press("BackSpace a b BackSpace c");
    AWAIT(model.contextPackSnapshot().instruction == "ac");
    EXPECT_EQ(model.contextPackSnapshot().count(), 1U);
}

TEST_F(LauncherPanel, KeysBelongToAnInputMethodWhileItComposes) {
    open();
    const auto send = [](QEvent&& event) { QApplication::sendEvent(QApplication::focusWidget(), &event); };
    send(QInputMethodEvent("ni", {}));
    for (const auto key : {Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape})
        send(QKeyEvent(QEvent::KeyPress, key, {}));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(launcher.selected(), "first");
    send(QInputMethodEvent());
    send(QKeyEvent(QEvent::KeyPress, Qt::Key_Down, {}));
    EXPECT_EQ(launcher.selected(), "second");
}

TEST_F(LauncherPanel, ComesBackWithANoticeWhenThePasteFailsAndCanTryAgain) {
    const Path file = desktop.home() / "note.txt";
    const WindowHandle editor = desktop.openEditor(file);
    open();
    deliveryFault = PasteDeliveryResult::eventPostFailed;
    desktop.press("Down Return");
    AWAIT(launcher.notice() == LauncherNotice::Kind::copiedWithoutPaste && isFocused());
    EXPECT_EQ(desktop.paste(), "second");

    deliveryFault.reset();
    desktop.press("Return");
    AWAIT(!panel.isVisible() && desktop.activeWindow() == editor);
    AWAIT((desktop.press("ctrl+s"), readFile(file) == "second"));
}

TEST_F(LauncherPanel, LendsTheFocusWithoutClosing) {
    const WindowHandle terminal = openTerminal();
    open();
    ASSERT_EQ(panel.lendFocus(), terminal);
    desktop.activate(terminal);
    letFocusWatchRun();
    panel.reclaimFocus();
    AWAIT(isFocused());
    desktop.activate(terminal);
    AWAIT(!panel.isVisible());
}

TEST_F(LauncherPanel, FollowsItsContentWithTheTopLeftCornerInPlace) {
    const auto frameIs = [&](int height) { return panel.window().geometry() == QRect(330, 176, 620, height); };
    open();
    AWAIT(frameIs(224));
    for (const auto& [keys, height] : {std::pair{"f i r", 140}, {"ctrl+s", 184}, {"x", 332}}) {
        desktop.press(keys);
        const int expected = height;
        AWAIT(frameIs(expected));
    }
}

struct LauncherPanelWithoutWindowManager : LauncherPanel {
    LauncherPanelWithoutWindowManager() : LauncherPanel({.windowManager = false}) {}
};

TEST_F(LauncherPanelWithoutWindowManager, StillTakesTheFocusAndGivesItBackForThePaste) {
    const WindowHandle terminal = openTerminal();
    open();
    desktop.press("Return");
    AWAIT(!panel.isVisible() && desktop.activeWindow() == terminal);
    EXPECT_EQ(desktop.paste(), "first");
}

TEST(LauncherGeometry, SizesForRowsDrawersAndScreens) {
    const DesktopApplication application;
    LauncherRig rig;
    const auto height = [&] { return launcherSize(rig.model, 620).height(); };
    const std::tuple<int, int, int, int> heights[] = {{0, 288, 402, 443}, {1, 140, 256, 321}, {15, 686, 828, 629}};
    for (const auto& [count, list, stack, pack] : heights) {
        Clips clips;
        for (const std::string& text : numberedTexts(count)) clips.push_back(textClip(text));
        for (const Clip& clip : clips) rig.stack.add(clip);
        for (const Clip& clip : clips) rig.pack.add(clip);
        rig.model.prepareForPresentation(clips, false);
        EXPECT_EQ(height(), list);
        rig.model.togglePasteStackPanel();
        EXPECT_EQ(height(), stack);
        rig.model.toggleContextPackPanel();
        EXPECT_EQ(height(), pack);
    }
    for (const auto& [screen, width] : {std::pair{1400, 620}, {600, 568}, {390, 375}}) {
        EXPECT_EQ(launcherSize(rig.model, availableLauncherWidth({0, 0, screen, 800})).width(), width);
    }
    const QRect secondScreen(1000, 30, 1020, 700);
    EXPECT_EQ(launcherFrame({620, 288}, secondScreen), QRect(1200, 184, 620, 288));
    EXPECT_EQ(launcherFrame({620, 600}, secondScreen), QRect(1200, 114, 620, 600));
    EXPECT_EQ(launcherFrame({620, 828}, secondScreen), QRect(1200, 46, 620, 668));
}

}  // namespace
}  // namespace vorrel

// Our windows as the desktop and assistive technology meet them, on a screen smaller than their design.

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QScreen>
#include <QWindow>

#include <future>

#include "Vorrel/menu_bar/CommandCenterPopoverController.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/menu_bar/onboarding/OnboardingWindowController.h"
#include "Vorrel/plating/OverlayWindow.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/settings/SettingsView.h"
#include "Vorrel/settings/SettingsWindowController.h"
#include "Vorrel/ui/Popover.h"
#include "tests/Vorrel/launcher/desktop_fixture/PanelRig.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/qt_main/MainLoop.h"

#define AWAIT(condition) ASSERT_TRUE(runUntil([&] { return bool(condition); })) << #condition

namespace vorrel {
namespace {

struct DoubleScale {
    DoubleScale() { environment.set("QT_SCALE_FACTOR", "2"); }

    ScopedEnvironment environment;
};

/// A screen at twice the scale, with tint2's panel along the bottom, which leaves less room than the guide's design
/// takes: 960×524 points of a 1920×1080 screen, 683×368 of a 1366×768 one. The launcher holds a clip with a home
/// folder in it, which Safe Paste takes out.
struct OurWindows : testing::TestWithParam<QSize>, DoubleScale, DesktopApplication, PanelRig {
    OurWindows() : DesktopApplication({.width = GetParam().width(), .height = GetParam().height()}) {
        launcher.store(Texts{"see /home/alice/notes.txt"});
    }

    void openLauncher() {
        toggle();
        AWAIT(isFocused());
    }

    /// The window of ours, other than the launcher, that is showing and passes `test`.
    template <typename Window = QWidget>
    Window* shownWindow(const std::function<bool(const QWidget&)>& test = {}) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* found = dynamic_cast<Window*>(window);
            if (found && window->isVisible() && window != &panel.window() && (!test || test(*window))) {
                return found;
            }
        }
        return nullptr;
    }

    TemporaryDirectory folder;
    Preferences preferences{folder.path()};
    OnboardingState guideState{[] {}};
    OnboardingWindowController guide{guideState,
                                     preferences,
                                     {.isAccessibilityTrusted = [] { return false; },
                                      .requestAccessibility = [] {},
                                      .loadHistoryCount = [](const Reply<std::int64_t>& reply) { reply(0); },
                                      .openFirstWin = [] {}}};
    SettingsWindowController settings{preferences, {}};
    // With both of its notices, which make it taller than the work area.
    CommandCenterViewModel commandCenterModel{{},
                                              {.diagnostics = [] { return std::nullopt; },
                                               .requestDiagnosticsRefresh = [](const Reply<>&) {},
                                               .memoryBytes = [] { return 0; },
                                               .keeperCount = [](const Reply<std::int64_t>& reply) { reply(0); },
                                               .excludedAppCount = [] { return 0; },
                                               .isCapturePaused = [] { return false; },
                                               .isAccessibilityTrusted = [] { return false; },
                                               .openShortcut = [] { return "Super+Shift+C"; },
                                               .pasteNextShortcut = [] { return "Ctrl+Alt+V"; },
                                               .pauseShortcut = [] { return "Ctrl+Alt+P"; },
                                               .capturePlateShortcut = [] { return "Ctrl+Alt+S"; },
                                               .stackSnapshot = [] { return PasteStackSnapshot{}; },
                                               .storageHealth = [] { return StorageHealth::degraded(); },
                                               .isUpdateConfigured = [] { return false; },
                                               .canCheckForUpdates = [] { return false; },
                                               .internetSockets = [] { return std::optional(0); }}};
    CommandCenterPopoverController commandCenter{commandCenterModel, focus};
};

std::string shown(const QRect& rect) {
    return std::to_string(rect.width()) + "×" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) +
           ", " + std::to_string(rect.y());
}

bool isFramed(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    const bool isFrameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    return window.isVisible() && native && native->isExposed() && (isFrameless || !native->frameMargins().isNull());
}

/// Whether the window's frame lies inside the work area, and each of its buttons inside the window, or inside a
/// scrolling view that is and can bring it into sight.
testing::AssertionResult isWhollyInSight(const QWidget& window) {
    const QRect workArea = window.screen()->availableGeometry();
    // The window's own answer: the widget's may be stale while the window manager takes the window in.
    const QRect frame = window.windowHandle()->frameGeometry();
    if (!workArea.contains(frame))
        return testing::AssertionFailure() << "frame " << shown(frame) << " outside " << shown(workArea);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window)) continue;
        const QWidget* visible = button;
        for (const QWidget* view = button->parentWidget(); view != &window; view = view->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(view)) visible = view;
        }
        const QRect place(visible->mapTo(&window, QPoint()), visible->size());
        if (!window.rect().contains(place)) {
            return testing::AssertionFailure() << "\"" << button->text().toStdString() << "\" at " << shown(place)
                                               << " outside " << shown(window.rect());
        }
    }
    return testing::AssertionSuccess();
}

TEST_P(OurWindows, FitTheWorkAreaWithEveryButtonInSight) {
    const QRect workArea(0, 0, GetParam().width() / 2, (GetParam().height() - 32) / 2);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), workArea);

    guide.show();
    AWAIT(isFramed(guide.window()));
    for (const OnboardingStep step : {OnboardingStep::privacy, OnboardingStep::accessibility, OnboardingStep::shortcut,
                                      OnboardingStep::workflows, OnboardingStep::firstWin}) {
        guideState.setStep(step);
        QCoreApplication::processEvents();
        EXPECT_TRUE(isWhollyInSight(guide.window())) << "guide step " << static_cast<int>(step);
    }
    guide.close();

    settings.show();
    AWAIT(isFramed(settings.window()));
    for (const SettingsTab tab : {SettingsTab::general, SettingsTab::privacy, SettingsTab::history,
                                  SettingsTab::screenshots, SettingsTab::studio}) {
        settings.show(tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(isWhollyInSight(settings.window())) << "settings tab " << static_cast<int>(tab);
    }
    settings.window().close();

    openLauncher();
    model.safePasteSelection();
    const QWidget* review = nullptr;
    AWAIT((review = shownWindow()) && isFramed(*review));
    EXPECT_TRUE(isWhollyInSight(*review)) << "Safe Paste review";
    AWAIT(isFramed(panel.window()));
    EXPECT_TRUE(isWhollyInSight(panel.window())) << "launcher";
    panel.hide();

    commandCenter.toggle(QRect(workArea.bottomRight() - QPoint(24, 24), QSize(24, 24)));
    const QWidget* popover = nullptr;
    AWAIT((popover = shownWindow()) && isFramed(*popover));
    EXPECT_TRUE(isWhollyInSight(*popover)) << "command center";
}

TEST_P(OurWindows, EachPresentsItselfToAssistiveTechnologyAsAWindowOrADialog) {
    const auto frozen =
        std::async([layout = DisplayLayout::current()] { return std::make_shared<const FrozenDesktop>(layout); }).get();
    OverlayWindow overlay(*QGuiApplication::primaryScreen(), frozen, SelectionMode::area);

    const auto isSheet = [](const QWidget& window) { return window.windowModality() != Qt::NonModal; };
    struct Case {
        const char* name;
        std::function<QObject*()> open;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"launcher", [&] { return &panel.window(); }, QAccessible::Window},
        {"command center",
         [&]() -> QObject* {
             commandCenter.toggle(QRect(900, 500, 24, 24));
             return shownWindow();
         },
         QAccessible::Window},
        {"preview",
         [&]() -> QObject* {
             model.togglePreview();
             return shownWindow<ui::Popover>();
         },
         QAccessible::Window},
        {"Safe Paste review",
         [&]() -> QObject* {
             model.safePasteSelection();
             return runUntil([&] { return shownWindow(isSheet) != nullptr; }) ? shownWindow(isSheet) : nullptr;
         },
         QAccessible::Dialog},
        {"Keeper editor",
         [&]() -> QObject* {
             model.togglePinSelected();
             model.presentKeeperEditor();
             return shownWindow(isSheet);
         },
         QAccessible::Dialog},
        {"settings", [&] { return &settings.window(); }, QAccessible::Window},
        {"guide", [&] { return &guide.window(); }, QAccessible::Window},
        {"selection overlay", [&] { return &overlay; }, QAccessible::Window},
    };
    for (const Case& window : cases) {
        SCOPED_TRACE(window.name);
        openLauncher();
        QObject* opened = window.open();
        ASSERT_NE(opened, nullptr);
        const QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(opened);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->role(), window.role);
        if (window.role == QAccessible::Dialog) model.dismissSheet();
        panel.hide();
        commandCenter.close();
        QCoreApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(AtTwiceTheScale, OurWindows, testing::Values(QSize(1920, 1080), QSize(1366, 768)),
                         [](const auto& screen) {
                             return std::to_string(screen.param.width()) + "x" + std::to_string(screen.param.height());
                         });

}  // namespace
}  // namespace vorrel

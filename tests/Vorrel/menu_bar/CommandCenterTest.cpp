#include <gmock/gmock.h>

#include "Vorrel/menu_bar/CommandCenterView.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/menu_bar/PopoverFrame.h"
#include "Vorrel/ui/AppMark.h"
#include "tests/Vorrel/menu_bar/Inspection.h"
#include "tests/support/AccessibleTree.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

struct CommandCenter : testing::Test {
    CommandCenter() {
        model.refresh();
        view.show();
    }

    std::function<void()> noting(const std::string& name) {
        return [this, name] { called = name; };
    }

    std::string click(const QString& name) {
        called = "nothing";
        if (QAbstractButton* button = buttonIn(view, name)) button->click();
        return called;
    }

    std::string called;
    std::optional<ApplicationDiagnosticsSnapshot> diagnostics;
    Reply<> gathered;
    Reply<std::int64_t> counted;
    std::int64_t memory = 24'500'000;
    bool isPaused = false;
    bool isWell = true;
    StorageHealth trouble = StorageHealth::degraded();
    std::string keys = "Ctrl+Alt+V";
    PasteStackSnapshot stack;
    CommandCenterViewModel model{
        {noting("history"), noting("plate"), noting("keepers"), [this] { isPaused = !isPaused; }, noting("collect"),
         noting("next"), noting("privacy"), noting("storage"), noting("settings"), noting("request"), noting("updates"),
         noting("quit")},
        {.diagnostics = [this] { return diagnostics; },
         .requestDiagnosticsRefresh = [this](Reply<> reply) { gathered = std::move(reply); },
         .memoryBytes = [this] { return diagnostics ? memory : 0; },
         .keeperCount = [this](Reply<std::int64_t> reply) { counted = std::move(reply); },
         .excludedAppCount = [] { return 12; },
         .isCapturePaused = [this] { return isPaused; },
         .isAccessibilityTrusted = [this] { return isWell; },
         .openShortcut = [this] { return keys; },
         .pasteNextShortcut = [this] { return keys; },
         .pauseShortcut = [this] { return keys; },
         .capturePlateShortcut = [this] { return keys; },
         .stackSnapshot = [this] { return stack; },
         .storageHealth = [this] { return isWell ? StorageHealth::healthy() : trouble; },
         .isUpdateConfigured = [this] { return !isWell; },
         .canCheckForUpdates = [this] { return !isPaused; },
         .internetSockets = [this] { return isWell ? std::optional(0) : std::nullopt; }}};
    CommandCenterView view{model};
};

TEST_F(CommandCenter, ShowsTheFiguresOfThisOpeningWhenTheyArrive) {
    // Until the history has been counted, no figure claims to know.
    EXPECT_THAT(textsIn(view), IsSupersetOf({"Capturing · Protected", "Keepers", "0 blocked · 12 apps"}));
    EXPECT_EQ(std::ranges::count(textsIn(view), "–"), 3) << "clips, on disk and memory";

    diagnostics = {
        {.itemCount = 1234, .databaseBytes = 400'000, .managedImageBytes = 2'000'000, .secretsProtected = 3}};
    gathered();
    EXPECT_THAT(textsIn(view), IsSupersetOf({"1234", "2.4 MB", "24.5 MB", "0", "3 blocked · 12 apps"}));
    counted(1);
    EXPECT_THAT(textsIn(view), IsSupersetOf({"1234", "1 Keeper"}));
}

TEST_F(CommandCenter, TheCaptureTileShowsWhatItsClickDid) {
    click("Capturing every copy");
    EXPECT_THAT(textsIn(view), IsSupersetOf({"Capture paused", "Paused", "Ctrl+Alt+V to resume"}));
    click("Capture paused");
    EXPECT_THAT(textsIn(view), IsSupersetOf({"Capturing · Protected", "Capturing", "Ctrl+Alt+V to pause"}));
}

TEST_F(CommandCenter, TheStackTilePastesWhileTheStackIsActiveAndElseStartsIt) {
    const struct {
        PasteStackSnapshot stack;
        std::string status, line, action;
    } cases[] = {
        {sampleStack(0, 0), "Capturing · Protected", "Ctrl+Alt+V pastes next", "collect"},
        {sampleStack(0, 0, true), "Stack pasting", "Ctrl+Alt+V", "next"},
        {sampleStack(3, 0), "Stack pasting", "1 of 3 · Ctrl+Alt+V", "next"},
        {sampleStack(3, 3, true), "Stack pasting", "3 of 3 · Ctrl+Alt+V", "next"},
        {sampleStack(3, 3), "Capturing · Protected", "Ctrl+Alt+V pastes next", "collect"},
    };
    for (const auto& expected : cases) {
        stack = expected.stack;
        model.publish();
        EXPECT_THAT(textsIn(view), Contains(expected.status));
        EXPECT_THAT(textsIn(*buttonIn(view, "Paste stack")), Contains(expected.line));
        EXPECT_EQ(click("Paste stack"), expected.action);
    }
}

TEST_F(CommandCenter, EachControlCallsItsActionAndNoticesShowOnlyWhenDue) {
    for (const char* name : {"Enable…", "Review…", "Check for updates"})
        EXPECT_EQ(buttonIn(view, name), nullptr) << name;
    isWell = false;
    model.publish();
    EXPECT_THAT(textsIn(view), Contains("–"));
    for (const auto& [name, action] : {std::pair{"Open clipboard history", "history"},
                                       {"Keepers", "keepers"},
                                       {"0 secrets blocked", "privacy"},
                                       {"Plate a screenshot", "plate"},
                                       {"Enable…", "request"},
                                       {"Review…", "storage"},
                                       {"Check for updates", "updates"},
                                       {"Settings", "settings"},
                                       {"Quit Vorrel", "quit"}}) {
        EXPECT_EQ(click(name), action);
    }
    click("Capturing every copy");
    EXPECT_EQ(click("Check for updates"), "nothing");
}

TEST_F(CommandCenter, NamesAFullDiskAsSuch) {
    isWell = false;
    const std::string attention = "History storage needs attention", full = "The disk is full. New clips aren't saved.";
    const std::string cantSave = "Capture can't save";
    stack = sampleStack(3, 0);
    for (const auto& [health, shown, hidden, status] :
         {std::tuple{StorageHealth::degraded(), attention, full, std::string("Stack pasting")},
          {StorageHealth::memoryOnly(), attention, full, "Stack pasting"},
          {StorageHealth::degraded(StorageFailureReason::diskFull), full, attention, cantSave}}) {
        trouble = health;
        model.publish();
        EXPECT_THAT(textsIn(view), IsSupersetOf({shown, status}));
        EXPECT_THAT(textsIn(view), Not(Contains(hidden)));
        EXPECT_EQ(click("Review…"), "storage");
        EXPECT_THAT(clippedTextsIn(view), IsEmpty());
    }
    EXPECT_TRUE(std::ranges::any_of(accessibleTree(view), [&](QAccessibleInterface* element) {
        return element->text(QAccessible::Name).startsWith(QString::fromStdString(cantSave + ". Vorrel "));
    }));
    // Paused capture saves nothing either way.
    isPaused = true;
    model.publish();
    EXPECT_THAT(textsIn(view), Not(Contains(cantSave)));
    EXPECT_THAT(textsIn(view), Contains("Capture paused"));
}

TEST_F(CommandCenter, MakesRoomForEveryText) {
    keys = "Super+Shift+C";
    model.publish();
    const QSize usual = view.size();
    EXPECT_EQ(usual.width(), 330);
    EXPECT_THAT(clippedTextsIn(view), IsEmpty());
    // The mark stands 14 below the top; its shadow has room of its own.
    const VorrelAppIcon* mark = nullptr;
    for (const QWidget* child : view.findChildren<QWidget*>())
        mark = mark ? mark : dynamic_cast<const VorrelAppIcon*>(child);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->mapTo(&view, QPoint()).y() + mark->shadowMargin(), 14);

    diagnostics = {{.itemCount = 10'000, .databaseBytes = 999'900'000, .secretsProtected = 12'345}};
    memory = 999'900'000;
    keys = "Super+Ctrl+Alt+Shift+Page Down";
    isWell = false;
    isPaused = true;
    stack = sampleStack(120, 99);
    counted(1000);
    EXPECT_THAT(clippedTextsIn(view), IsEmpty());
    EXPECT_GT(view.height(), usual.height());
}

TEST_F(CommandCenter, AssistiveTechnologyReadsWordsWhereATooltipShowsThemAsMarkup) {
    isWell = false;
    model.publish();
    EXPECT_THAT(markupReadIn(view), IsEmpty());
    const std::vector<QAccessibleInterface*> tree = accessibleTree(view);
    const auto counters = std::ranges::find_if(tree, [](const QAccessibleInterface* element) {
        return element->text(QAccessible::Name).endsWith("measured when this window opened");
    });
    ASSERT_NE(counters, tree.end());
    EXPECT_EQ((*counters)->role(), QAccessible::Grouping) << "the figures are one group";
    EXPECT_EQ((*counters)->text(QAccessible::Description).toStdString(),
              "Measured when this window opened. Vorrel contains no network code; the connection count is read from "
              "the live process.");
    EXPECT_TRUE(Qt::mightBeRichText(static_cast<QWidget*>((*counters)->object())->toolTip()));
}

TEST(PopoverFrame, LiesBesideTheIconAtAnyEdgeAndInsideTheWorkArea) {
    const QRect workArea(40, 40, 1200, 720);
    const struct {
        QRect anchor;
        QPoint corner;
    } cases[] = {
        {{600, 10, 20, 20}, {445, 46}},     // top
        {{1250, 770, 20, 20}, {904, 254}},  // bottom right
        {{10, 400, 20, 20}, {46, 160}},     // left
        {{1250, 50, 20, 20}, {904, 46}},    // right
        {{600, 100, 1, 1}, {436, 107}},     // the pointer, with room below
        {{600, 700, 1, 1}, {436, 194}},     // and without
    };
    for (const auto& [anchor, corner] : cases) {
        const QPoint actual = popoverFrame({330, 500}, anchor, workArea).topLeft();
        EXPECT_EQ(actual, corner) << actual.x() << ", " << actual.y();
    }
}

}  // namespace
}  // namespace vorrel

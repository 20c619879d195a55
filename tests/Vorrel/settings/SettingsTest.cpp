#include <gmock/gmock.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include <set>

#include "VerazAda/store/SQLiteConnection.h"
#include "Vorrel/runtime/HistoryStorage.h"
#include "Vorrel/services/GlobalHotkeyService.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/services/ShortcutBinding.h"
#include "Vorrel/settings/SettingsWindowController.h"
#include "Vorrel/settings/ShortcutRecorderView.h"
#include "Vorrel/settings/VersionLabel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Theme.h"
#include "platform/x11/HotkeyGrabs.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/qt_main/MainLoop.h"
#include "tests/support/store/DatabasesCannotGrow.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(&widget, &event);
    }
}

struct Settings : testing::Test {
    Settings() { VorrelTheme::install(Appearance::light); }

    void open(SettingsTab tab) {
        if (!controller) controller.emplace(preferences, operations);
        controller->show(tab);
        ASSERT_TRUE(runUntil([&] { return controller->window().isActiveWindow(); }));
    }

    /// The visible control that assistive technology knows by this name.
    template <typename Control = QAbstractButton>
    Control& control(const QString& name) {
        QCoreApplication::processEvents();
        for (Control* child : controller->window().findChildren<Control*>()) {
            if (child->isVisible() && nameOf(child) == name) return *child;
        }
        throw std::runtime_error("no control named " + toUtf8(name));
    }

    static QString nameOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    QLineEdit& type(const QString& fieldName, const QString& text) {
        auto& field = control<QLineEdit>(fieldName);
        field.setFocus();
        field.selectAll();
        for (const QChar character : text) press(field, character.unicode(), {}, character);
        return field;
    }

    bool says(const QString& text) {
        return runUntil([&] {
            return std::ranges::any_of(controller->window().findChildren<QLabel*>(), [&](const QLabel* label) {
                return label->isVisible() && label->text().contains(text);
            });
        });
    }

    /// At once, unlike `says`.
    bool shows(const QString& text) {
        QCoreApplication::processEvents();
        return std::ranges::any_of(controller->window().findChildren<QLabel*>(), [&](const QLabel* label) {
            return label->isVisible() && label->text().contains(text);
        });
    }

    TemporaryHome home;
    Preferences preferences{home.path() / "config"};
    SettingsOperations operations;
    std::optional<SettingsWindowController> controller;
};

/// Made before anything else, as a desktop must be.
struct OnADesktop {
    Desktop desktop{{.windowManager = false, .tray = false}};
};

/// With the shortcuts registered on a real X server, as the application does.
struct SettingsWithHotkeys : OnADesktop, Settings {
    SettingsWithHotkeys() { service.start(); }

    HotkeyGrabs grabs;
    GlobalHotkeyService service{grabs, preferences.hotkeyConfiguration()};
    ShortcutBinding binding{preferences, service};
};

TEST(VersionLabel, NamesWhatIsMissing) {
    EXPECT_EQ(versionLabel("1.2.0", "34"), "1.2.0 (34)");
    EXPECT_EQ(versionLabel("", ""), "unknown (unknown)");
}

TEST_F(Settings, EveryPageFitsAndEveryControlHasANameAndATabStop) {
    operations.databaseLocation = "/home/someone/.local/share/Vorrel/history.sqlite3";
    operations.isAccessibilityTrusted = [] { return false; };
    preferences.excludedBundleIdentifiers.set({"org.xfce.mousepad", "Signal"});
    preferences.shortcutConflict.set(ShortcutConflict{HotkeyRole::capturePlate, HotkeyRole::capturePlateArea});
    using enum SettingsTab;
    for (const SettingsTab tab : {general, privacy, history, screenshots, studio}) {
        open(tab);
        QWidget& window = controller->window();
        window.grab();
        QCoreApplication::processEvents();
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (!child->isVisible()) continue;
            if (const auto* page = qobject_cast<QScrollArea*>(child)) {
                EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << toUtf8(nameOf(child));
            } else if (const auto* label = qobject_cast<QLabel*>(child); label && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << toUtf8(label->text());
            } else if (label && !label->text().isEmpty()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << toUtf8(label->text());
            } else if (child->inherits("QAbstractButton") || child->inherits("QLineEdit") ||
                       child->inherits("QSlider")) {
                EXPECT_NE(nameOf(child), "");
                EXPECT_TRUE(child->inherits("QRadioButton") || child->focusPolicy() & Qt::TabFocus);
            }
        }
    }
}

TEST_F(Settings, EachPageReadsAsAPageWithAHeadingAndCardsAsGroups) {
    using enum SettingsTab;
    for (const auto& [tab, title, groups] :
         {std::tuple{general, "General", std::vector<std::string>{"Shortcuts", "One-key paste", "Startup", "Help"}},
          {history, "History", {"Limits", "Storage", "Diagnostics", "Import from Maccy"}},
          {studio, "Studio", {}}}) {
        open(tab);
        std::vector<std::string> pages;
        std::vector<std::string> headings;
        std::vector<std::string> found;
        for (QAccessibleInterface* element : accessibleTree(controller->window())) {
            if (element->state().invisible) continue;
            const std::string name = toUtf8(element->text(QAccessible::Name));
            switch (element->role()) {
            case QAccessible::PropertyPage: pages.push_back(name); break;
            case QAccessible::Heading: headings.push_back(name); break;
            case QAccessible::Grouping: found.push_back(name); break;
            case QAccessible::Window:
                EXPECT_EQ(element->object(), &controller->window()) << name << " reads as a window";
                break;
            case QAccessible::LayeredPane: ADD_FAILURE() << "a layered pane around " << title; break;
            default: break;
            }
        }
        EXPECT_THAT(pages, ElementsAre(title));
        EXPECT_THAT(headings, testing::SizeIs(1)) << title;
        std::vector<std::string> expected{"Settings pages"};
        expected.insert(expected.end(), groups.begin(), groups.end());
        EXPECT_EQ(found, expected);
    }
}

TEST_F(Settings, AssistiveTechnologyReadsWordsWhereATooltipShowsThemAsMarkup) {
    const std::string found = "/home/someone/.config/Maccy & Co/<Storage>.sqlite";
    operations.suggestedMaccyDatabaseURL = found;
    for (const SettingsTab tab : {SettingsTab::general, SettingsTab::screenshots, SettingsTab::history}) {
        open(tab);
        EXPECT_THAT(markupReadIn(controller->window()), testing::IsEmpty()) << static_cast<int>(tab);
    }
    const QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&control("Import Found History"));
    EXPECT_EQ(toUtf8(button->text(QAccessible::Description)), found);
}

TEST_F(Settings, EverySliderReadsAsTheValueItShows) {
    preferences.plateCornerRadius.set(0.028);
    preferences.platePadding.set(0.12);
    open(SettingsTab::screenshots);
    const auto shown = [&](QSlider* slider) {
        QCoreApplication::processEvents();
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(slider);
        const QAccessibleValueInterface* value = element->valueInterface();
        const QString text = element->text(QAccessible::Value);
        // The page shows the same text beside the slider, and the figure in it is the value.
        EXPECT_TRUE(says(text)) << toUtf8(text);
        EXPECT_EQ(element->text(QAccessible::Description), text);
        EXPECT_EQ(value->currentValue().toDouble(), QLocale().toDouble(QString(text).remove('%')));
        return std::tuple(toUtf8(text), value->minimumValue().toDouble(), value->maximumValue().toDouble(),
                          value->minimumStepSize().toDouble());
    };
    auto& corner = control<QSlider>("Corner radius");
    EXPECT_THAT(shown(&corner), testing::FieldsAre("2.8%", 0, 10, testing::DoubleNear(0.2, 1e-9)));
    EXPECT_THAT(shown(&control<QSlider>("Padding")), testing::FieldsAre("12%", 0, 25, 1));
    press(corner, Qt::Key_Right);
    EXPECT_EQ(std::get<0>(shown(&corner)), "3%");
    QAccessible::queryAccessibleInterface(&corner)->valueInterface()->setCurrentValue(5.0);
    EXPECT_EQ(std::get<0>(shown(&corner)), "5%");
    EXPECT_DOUBLE_EQ(preferences.plateCornerRadius.get(), 0.05);
    for (QSlider* slider : controller->window().findChildren<QSlider*>()) {
        if (slider->isVisible()) shown(slider);
    }
}

TEST_F(Settings, TheChosenBackdropIsMarkedOtherwiseThanTheFocus) {
    open(SettingsTab::screenshots);
    auto& chosen = control("Candy backdrop");
    auto& other = control("Dawn backdrop");
    ASSERT_TRUE(chosen.isChecked() && !other.isChecked());
    /// Where the swatch shows `ink`: on its tile, around it, or nowhere.
    const auto whereIn = [&](QAbstractButton& swatch, Ink ink) {
        QCoreApplication::processEvents();
        const QColor wanted = Tint(ink).in(swatch.palette());
        const QImage picture = swatch.grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const QRect tile(4, 4, swatch.width() - 8, 36);
        std::set<std::string> found;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (std::abs(pixel.red() - wanted.red()) + std::abs(pixel.green() - wanted.green()) +
                        std::abs(pixel.blue() - wanted.blue()) >
                    30)
                    continue;
                found.insert(tile.contains(QPoint(int(x / ratio), int(y / ratio))) ? "tile" : "around");
            }
        }
        return found;
    };
    controller->window().setFocus();
    EXPECT_THAT(whereIn(chosen, Ink::accent), IsEmpty()) << "the choice is marked in another colour";
    EXPECT_THAT(whereIn(chosen, Ink::primary), Contains("tile")) << "on the tile";
    EXPECT_THAT(whereIn(other, Ink::accent), IsEmpty());
    EXPECT_THAT(whereIn(other, Ink::primary), Not(Contains("tile")));
    for (QAbstractButton* swatch : {&other, &chosen}) {
        swatch->setFocus();
        EXPECT_THAT(whereIn(*swatch, Ink::accent), ElementsAre("around")) << "the focus goes round the swatch";
    }
}

TEST_F(Settings, TheRecorderTakesOnlyACombinationWithAModifier) {
    open(SettingsTab::general);
    auto& recorder = dynamic_cast<ShortcutRecorderView&>(control("Pause capture"));
    recorder.click();
    press(recorder, Qt::Key_K, Qt::ShiftModifier);
    press(recorder, Qt::Key_Tab);
    EXPECT_TRUE(recorder.isRecording());
    press(recorder, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(recorder.isRecording());
    recorder.click();
    control("Open history").setFocus();
    press(recorder, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(preferences.hotkeyConfiguration(), HotkeyConfiguration());

    press(recorder, Qt::Key_Return);
    press(recorder, Qt::Key_K, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(preferences.pauseShortcut.get().displayString(), "Super+Ctrl+K");
    EXPECT_EQ(recorder.text(), "Super+Ctrl+K");
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(SettingsWithHotkeys, AShortcutOfOursThatIsChosenAgainNamesTheRoleThatWasChangedAndTheOneThatHasIt) {
    open(SettingsTab::general);
    auto& recorder = dynamic_cast<ShortcutRecorderView&>(control("Open history"));
    recorder.click();
    press(recorder, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(says("The combination for “Open history” is already used by “Pause capture”. Record another one."));
    EXPECT_EQ(preferences.hotkeyConfiguration(), HotkeyConfiguration());
    EXPECT_EQ(recorder.text(), "Super+Shift+C");
    EXPECT_TRUE(service.isRegistered());
}

TEST_F(Settings, TheLoginSwitchTellsTheTruthAndDiagnosticsAreCopied) {
    writeFileAtomically(home.path() / "config/autostart", "not a folder");
    operations.loadDiagnostics = [](const auto& reply) { reply({{.itemCount = 42}}); };
    open(SettingsTab::general);
    control("Launch at login").click();
    ASSERT_TRUE(says("could not be changed"));
    EXPECT_FALSE(control("Launch at login").isChecked());

    remove(home.path() / "config/autostart");
    control("Launch at login").click();
    EXPECT_TRUE(replyOf<bool>([&](auto reply) { preferences.launchAtLogin(reply); }));

    control("Copy diagnostics").click();
    ASSERT_TRUE(says("Diagnostics copied."));
    EXPECT_THAT(toUtf8(QApplication::clipboard()->text()), HasSubstr("Clips: 42"));
}

TEST_F(Settings, AnAppIsExcludedOnceUnderTheIdentifierOfItsWindows) {
    create_directories(home.path() / "data/applications");
    writeFileAtomically(home.path() / "data/applications/org.example.diary.desktop",
                        "[Desktop Entry]\nType=Application\nName=My Journal\n");
    open(SettingsTab::privacy);
    for (const char* typed : {"my journal", "Diary", " Unlisted ", "UNLISTED", " ", "Proton Pass", "Seahorse"}) {
        press(type("App to exclude", typed), Qt::Key_Return);
    }
    EXPECT_THAT(preferences.excludedBundleIdentifiers.get(), ElementsAre("org.example.diary", "Unlisted"));
    control("Remove My Journal").click();
    EXPECT_THAT(preferences.excludedBundleIdentifiers.get(), ElementsAre("Unlisted"));
}

TEST_F(Settings, TheFocusStaysInTheListOfExcludedAppsAsTheyAreRemoved) {
    preferences.excludedBundleIdentifiers.set({"First", "Second", "Third"});
    open(SettingsTab::privacy);
    const auto focusedName = [] {
        QCoreApplication::processEvents();
        return QApplication::focusWidget() ? toUtf8(nameOf(QApplication::focusWidget())) : "";
    };
    for (const auto& [removed, next] : {std::pair{"Remove Second", "Remove Third"}, {"Remove Third", "Remove First"}}) {
        QAbstractButton& button = control(removed);
        button.setFocus();
        press(button, Qt::Key_Space);
        EXPECT_EQ(focusedName(), next);
    }
    press(control("Remove First"), Qt::Key_Space);
    ASSERT_TRUE(preferences.excludedBundleIdentifiers.get().empty());
    EXPECT_THAT(focusedName(), HasSubstr("No apps yet"));
}

TEST_F(Settings, ALimitCountsOnlyWhenEditingEnds) {
    std::vector<std::int64_t> assigned;
    preferences.historyLimit.onChange(&preferences, [&](std::int64_t limit) { assigned.push_back(limit); });
    open(SettingsTab::history);
    QFocusEvent interruption(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&type("Clips to keep", "10"), &interruption);
    press(type("Clips to keep", "60"), Qt::Key_Escape);
    press(type("Clips to keep", "1000"), Qt::Key_Return);
    QLineEdit& field = type("Clips to keep", "99999");
    control<QLineEdit>("Days to keep them").setFocus();
    EXPECT_EQ(field.text(), "10000");
    type("Clips to keep", "700");
    controller->window().close();
    EXPECT_THAT(assigned, ElementsAre(1000, 10'000, 700));
}

TEST_F(Settings, DeletingAndRepairingAskFirstAndReportFailure) {
    int deletions = 0;
    operations.databaseLocation = home.path() / "history.sqlite3";
    operations.clearHistory = [&](const auto& reply) { reply(++deletions); };
    open(SettingsTab::history);
    control("Delete All History…").click();
    control("Cancel").click();
    control("Delete All History…").click();
    EXPECT_EQ(deletions, 0);
    control("Delete All").click();
    EXPECT_TRUE(says("still holds 1 clip."));

    control("Schedule Repair…").click();
    control("Schedule Repair").click();
    EXPECT_TRUE(says("The repair could not be scheduled"));
}

TEST_F(Settings, AFullDiskIsNamedAndOffersNoRepairWhileDamageDoes) {
    const RetentionPolicy limits(100, std::nullopt, 64 * MiB);
    std::optional<HistoryStorage> storage(std::in_place, limits);
    storage.reset();
    {
        const DatabasesCannotGrow full;
        storage.emplace(limits);
    }
    const auto add = [&](const std::string& text) {
        replyOf<bool>([&](auto reply) {
            storage->ask([text](ClipboardHistory& history) { history.add(textClip(text)); }, [reply] { reply(true); });
        });
    };
    add(repeated("a copy too large for the room left ", 5000));
    operations.databaseLocation = storage->databaseFileURL();
    operations.loadStorageHealth = [&] { return storage->health().state(); };
    open(SettingsTab::history);
    EXPECT_TRUE(says("The disk is full, so new clips can't be saved. Capture goes on once there is room."));
    EXPECT_THROW(control("Schedule Repair…"), std::runtime_error);

    SQLiteConnection(*storage->databaseFileURL())
        .execute("CREATE TRIGGER refuse BEFORE INSERT ON clips BEGIN SELECT RAISE(ABORT, 'refused'); END");
    add("refused");
    control("General").click();
    control("History").click();
    EXPECT_TRUE(says("A recent change could not be saved. If that continues, schedule a repair."));
    EXPECT_TRUE(control("Schedule Repair…").isEnabled());
}

TEST_F(Settings, OneImportRunsAtATimeAndEndsWithItsCountsOrItsError) {
    Reply<MaccyImportOutcome> finish;
    operations.suggestedMaccyDatabaseURL = "/Storage.sqlite";
    operations.importMaccyHistory = [&](const Path&, const auto& reply) { finish = reply; };
    open(SettingsTab::history);
    control("Import Found History").click();
    EXPECT_FALSE(control("Choose Database…").isEnabled());
    finish(MaccyImportError::unsupportedSchema);
    EXPECT_TRUE(says("does not use a supported Maccy history schema"));

    control("Import Found History").click();
    finish(MaccyImportReport{.scannedCount = 9, .importedCount = 7, .keeperCount = 1, .protectedCount = 2});
    EXPECT_TRUE(says("Imported 7 of 9 items, with 1 Keeper. Skipped: 2 protected."));
}

TEST_F(Settings, APageShowsTheOutcomeOfItsLastActionOnly) {
    operations.databaseLocation = home.path() / "history.sqlite3";
    operations.clearHistory = [](const auto& reply) { reply(0); };
    operations.suggestedMaccyDatabaseURL = "/Storage.sqlite";
    operations.importMaccyHistory = [](const Path&, const auto& reply) {
        reply(MaccyImportReport{.scannedCount = 3, .importedCount = 3});
    };
    open(SettingsTab::history);
    control("Delete All History…").click();
    control("Delete All").click();
    ASSERT_TRUE(says("History deleted. No clips are left."));
    control("Import Found History").click();
    ASSERT_TRUE(says("Imported 3 of 3 items."));
    EXPECT_FALSE(shows("History deleted"));
    // A new limit changes the figures that the import spoke of.
    press(type("Clips to keep", "60"), Qt::Key_Return);
    EXPECT_FALSE(shows("Imported"));

    writeFileAtomically(home.path() / "config/autostart", "not a folder");
    control("General").click();
    control("Copy diagnostics").click();
    ASSERT_TRUE(says("Diagnostics copied."));
    control("Launch at login").click();
    ASSERT_TRUE(says("could not be changed"));
    EXPECT_FALSE(shows("Diagnostics copied."));
    control("Hide the tray icon").click();
    EXPECT_FALSE(shows("could not be changed"));
}

TEST_F(Settings, ThePlateControlsWorkByKeyboardAndChangeThePreview) {
    open(SettingsTab::screenshots);
    auto& preview = control<QWidget>("Preview of a plated screenshot");
    for (const auto& [name, key] :
         {std::pair{"Candy backdrop", Qt::Key_Right}, {"Auto", Qt::Key_Right}, {"Shadow", Qt::Key_Space}}) {
        const QImage before = preview.grab().toImage();
        control(name).setFocus();
        press(control(name), key);
        EXPECT_NE(preview.grab().toImage(), before) << name;
    }
    press(control<QSlider>("Padding"), Qt::Key_Right);
    press(control<QSlider>("Corner radius"), Qt::Key_Left);
    EXPECT_EQ(preferences.plateBackdropID.get(), "dawn");
    EXPECT_EQ(preferences.plateAspectID.get(), "square");
    EXPECT_DOUBLE_EQ(preferences.platePadding.get(), 0.1);
    EXPECT_DOUBLE_EQ(preferences.plateCornerRadius.get(), 0.026);
}

}  // namespace
}  // namespace vorrel

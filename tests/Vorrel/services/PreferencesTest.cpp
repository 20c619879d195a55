#include "Vorrel/services/Preferences.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "Vorrel/plating/BackdropPreset.h"
#include "platform/system/Places.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using Json = nlohmann::json;
using Keys = HotkeyCombination;
using testing::ElementsAre;
using testing::HasSubstr;

struct PreferencesTest : testing::Test {
    void store(const std::string& content) const {
        createPrivateDirectories(file.parent_path());
        writeFileAtomically(file, content);
    }
    Json stored() const { return Json::parse(readFile(file)); }

    TemporaryDirectory home;
    const Path file = home / "Vorrel/preferences.json";
};

TEST_F(PreferencesTest, StartsFromTheDefaultsAndWritesNothing) {
    {
        const Preferences preferences(home.path());
        EXPECT_EQ(preferences.openShortcut.get().displayString(), "Super+Shift+C");
        EXPECT_EQ(preferences.pasteNextShortcut.get(), (Keys{9, 0xC0000, "V"}));
        EXPECT_EQ(preferences.retentionPolicy(), RetentionPolicy(500, 30, 512 * MiB));
        EXPECT_EQ(preferences.plateStyle(), PlateStyle{.backdrop = BackdropPreset::lookup("candy")->backdrop});
        EXPECT_FALSE(preferences.onboardingCompleted.get());
    }
    EXPECT_TRUE(is_empty(home.path()));
}

TEST_F(PreferencesTest, SavesEachAssignmentPrivatelyAndKeepsUnknownKeys) {
    store(R"({"fromALaterVersion": [1]})");
    const Keys shortcut{96, Keys::command, "F5"};
    {
        Preferences preferences(home.path());
        preferences.pauseShortcut.set(shortcut);
        preferences.shortcutConflict.set(ShortcutConflict{HotkeyRole::pasteNext});
        preferences.excludedBundleIdentifiers.set({"org.example.Bank"});
        preferences.plateShadow.set(false);
        preferences.plateAspectID.set("wide");
        preferences.plateBackdropID.set("unheard-of");
        for (int step = 0; step <= 200; ++step) preferences.platePadding.set(step / 1000.0);
    }
    EXPECT_EQ(stored(), Json::parse(R"({
        "fromALaterVersion": [1], "excludedBundleIdentifiers": ["org.example.Bank"], "plateShadow": false,
        "pauseShortcut": {"keyCode": 96, "modifierFlagsRawValue": 1048576, "displayCharacter": "F5"},
        "plateAspectID": "wide", "plateBackdropID": "unheard-of", "platePadding": 0.2})"));
    EXPECT_TRUE(FileStatus::at(-1, file)->isPrivateFile());

    const Preferences reloaded(home.path());
    EXPECT_EQ(reloaded.pauseShortcut.get(), shortcut);
    EXPECT_EQ(reloaded.shortcutConflict.get(), std::nullopt);
    EXPECT_EQ(reloaded.plateStyle(),
              (PlateStyle{.paddingFraction = 0.2, .shadowOpacity = 0, .aspect = PlateRatio{16, 9}}));
}

TEST_F(PreferencesTest, ClampsStoredLimitsAndLeavesOtherTypesAlone) {
    const struct {
        Json stored;
        std::int64_t loaded;
        Json afterwards;
    } cases[] = {{20, 50, 50},      {20'000, 10'000, 10'000}, {UINT64_MAX, 10'000, 10'000}, {-1e300, 50, 50},
                 {700.0, 700, 700}, {70.5, 500, 70.5},        {"abc", 500, "abc"},          {true, 500, true}};
    for (const auto& each : cases) {
        store(Json{{"historyLimit", each.stored}}.dump());
        EXPECT_EQ(Preferences(home.path()).historyLimit.get(), each.loaded) << each.stored;
        EXPECT_EQ(stored()["historyLimit"], each.afterwards) << each.stored;
    }

    store(R"({"retentionDays": -5, "imageStorageLimitMB": 9999, "plateSmartCrop": "no", "platePadding": true,
              "excludedBundleIdentifiers": ["a", 1], "plateAspectID": 4})");
    const Preferences preferences(home.path());
    EXPECT_EQ(preferences.retentionPolicy(), RetentionPolicy(500, std::nullopt, 4'294'967'296));
    EXPECT_TRUE(preferences.plateSmartCrop.get());
    EXPECT_EQ(preferences.platePadding.get(), 0.09);
    EXPECT_TRUE(preferences.excludedBundleIdentifiers.get().empty());
    EXPECT_EQ(preferences.plateAspectID.get(), "auto");
}

TEST_F(PreferencesTest, NoObserverSeesALimitOutOfRange) {
    Preferences preferences(home.path());
    std::vector<std::int64_t> seen;
    preferences.historyLimit.onChange(&preferences, [&](std::int64_t limit) { seen.push_back(limit); });
    QObject::connect(&preferences, &Preferences::changed,
                     [&] { seen.push_back(preferences.retentionPolicy().maximumItemCount()); });
    preferences.historyLimit.set(3);
    EXPECT_THAT(seen, ElementsAre(50, 50));
}

TEST_F(PreferencesTest, ReplacesShortcutsThatAreRetiredUnmodifiedOrMalformed) {
    const Json shiftOnly = Keys{35, Keys::shift, "P"}.toJson();
    const Keys retired{8, Keys::option | Keys::command, "C"};
    store(Json{{"openShortcut", retired.toJson()},
               {"pauseShortcut", shiftOnly},
               {"pasteNextShortcut", retired.toJson()},
               {"capturePlateShortcut", {{"keyCode", 3}, {"modifierFlagsRawValue", Keys::control}}},
               {"capturePlateAreaShortcut",
                {{"keyCode", 65'539}, {"modifierFlagsRawValue", Keys::control}, {"displayCharacter", "F"}}}}
              .dump());
    EXPECT_EQ(Preferences(home.path()).hotkeyConfiguration(), HotkeyConfiguration{.pasteNext = retired});
    EXPECT_FALSE(stored().contains("openShortcut"));
    EXPECT_EQ(stored()["pauseShortcut"], shiftOnly);
}

TEST_F(PreferencesTest, KeepsAnUnreadableFileAside) {
    const std::string deep = R"({"a":)" + repeated("[", 200'000) + repeated("]", 200'000) + "}";
    for (const std::string& damaged : {std::string(R"({"historyLimit": 90)"), std::string("[]"), deep}) {
        remove_all(file.parent_path());
        store(damaged);
        {
            Preferences preferences(home.path());
            EXPECT_EQ(preferences.historyLimit.get(), 500);
            preferences.menuBarIconHidden.set(true);
        }
        EXPECT_EQ(stored(), (Json{{"menuBarIconHidden", true}}));
        std::vector<Bytes> others;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (entry.path() != file) others.push_back(readFile(entry.path()));
        }
        EXPECT_TRUE(others == std::vector{damaged});
    }
}

TEST_F(PreferencesTest, SavesThroughALinkAndSurvivesAFolderItCannotWrite) {
    writeFileAtomically(home / "shared.json", "{}");
    createPrivateDirectories(file.parent_path());
    create_symlink(home / "shared.json", file);
    Preferences(home.path()).retentionDays.set(7);
    EXPECT_TRUE(is_symlink(file));
    EXPECT_EQ(stored()["retentionDays"], 7);

    Preferences homeless(home / "shared.json");
    homeless.retentionDays.set(9);
    EXPECT_EQ(homeless.retentionDays.get(), 9);
    EXPECT_FALSE(replyOf<bool>([&](auto reply) { homeless.setLaunchAtLogin(true, reply); }));
}

TEST_F(PreferencesTest, TheLoginItemIsWhateverTheAutostartFolderSays) {
    Preferences preferences(home.path());
    const auto isEnabled = [&] { return replyOf<bool>([&](auto reply) { preferences.launchAtLogin(reply); }); };
    const auto set = [&](bool on) {
        return replyOf<bool>([&](auto reply) { preferences.setLaunchAtLogin(on, reply); });
    };
    const Path entry = home / "autostart/app.vorrel.desktop";

    EXPECT_FALSE(isEnabled());
    for (const char* switchedOff : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        EXPECT_TRUE(set(true));
        EXPECT_THAT(readFile(entry), HasSubstr(places::runningProgram().string()));
        writeFileAtomically(entry, readFile(entry) + switchedOff);
        EXPECT_FALSE(isEnabled());
    }
    EXPECT_TRUE(set(true));
    EXPECT_FALSE(set(false));
    EXPECT_FALSE(exists(entry));
}

TEST_F(PreferencesTest, NoProgramPathCanChangeWhatTheLoginItemRuns) {
    LoginItem(home.path(), R"(/opt/a b/"$x`%u\/Vorrel)").setEnabled(true);
    EXPECT_THAT(readFile(home / "app.vorrel.desktop"), HasSubstr(R"(Exec="/opt/a b/\\"\\$x\\`%%u\\\\/Vorrel")"));
    EXPECT_THROW(LoginItem(home.path(), "/a\nExec=evil").setEnabled(true), std::system_error);
}

}  // namespace
}  // namespace vorrel

// What the command center and the settings say of the history on disk, read as assistive technology reads them, while
// other programs copy beside them.

#include <fcntl.h>

#include "tests/desktop/ApplicationTest.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/screen_reader/ScreenReader.h"

namespace vorrel {
namespace {

/// As the accessibility bus knows the program.
constexpr const char* vorrel = "Vorrel";

struct StorageWithOrca : ApplicationTest {
    explicit StorageWithOrca(bool hasTray = false) : ApplicationTest({.tray = hasTray}), hasTray(hasTray) {}

    /// Whether one of our windows shows an element whose name starts with `text`.
    bool shows(const std::string& text) const {
        return orca.find(vorrel, [&](const ScreenReader::Element& element) { return element.name.starts_with(text); })
            .has_value();
    }

    void awaitShown(const std::string& text) const {
        ASSERT_TRUE(waitUntil([&] { return shows(text); }))
            << "nothing shows " << text << " but only " << testing::PrintToString(namesShown());
    }

    std::vector<std::string> namesShown() const {
        std::vector<std::string> names;
        orca.find(vorrel, [&](const ScreenReader::Element& element) {
            if (!element.name.empty()) names.push_back(element.name);
            return false;
        });
        return names;
    }

    /// Copies in the terminal, which stays in front, and waits until Vorrel has kept the copy or failed to save it.
    void copyBeside(const std::string& text) {
        desktop.activate(terminal);
        const auto outcomes = [&] { return logged("Captured a clip.") + logged("History database write failed"); };
        const std::size_t before = outcomes();
        desktop.copy(text);
        waitOrThrow("the copy to be kept or refused", [&] { return outcomes() > before; });
    }

    /// As a second start opens it while the icon is hidden, or Ctrl+comma in the launcher while it shows.
    void openHistorySettings() {
        if (hasTray) {
            openLauncher();
            desktop.press("ctrl+comma");
        } else {
            ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
        }
        settings = awaitActive("Vorrel Settings");
        // The window opens on the page it showed last.
        const auto isHistory = [&] { return shows("Clips: "); };
        ASSERT_TRUE(waitUntil([&] { return isHistory() || shows("Hide the tray icon"); }));
        if (isHistory()) return;
        desktop.press("ctrl+Tab ctrl+Tab");
        ASSERT_TRUE(waitUntil(isHistory));
    }

    void closeSettings() {
        desktop.activate(settings);
        awaitActive("Vorrel Settings");
        desktop.press("alt+F4");
        waitOrThrow("the settings to close", [&] { return !windowTitled("Vorrel Settings"); });
    }

    std::string clipsShown() const { return "Clips: " + std::to_string(logged("Captured a clip.")); }

    const bool hasTray;
    ScreenReader orca{desktop};
    /// Copies are kept only from a program in front.
    WindowHandle terminal = desktop.openTerminal("cat");
    WindowHandle settings{};
};

TEST_F(StorageWithOrca, TheSettingsCountTheClipsCopiedBesideThem) {
    start();
    for (const char* text : {"a -> b", "x => y", "p != q..."}) {
        openHistorySettings();
        copyBeside(text);
        awaitShown(clipsShown());
        closeSettings();
    }
}

/// Vorrel keeps its history on a small file system of its own, which the test fills and frees as other programs would.
struct SmallDiskWithOrca : StorageWithOrca {
    SmallDiskWithOrca() : StorageWithOrca(true) {}

    /// Starts Vorrel with its data folder on a new file system, which only it and this test see. False where this
    /// system lets no user mount one of their own.
    bool startOnSmallDisk() {
        // The shell mounts the file system on the folder it is given, and then becomes the program.
        const auto wrapped = [](const Path& folder, const std::string& program) {
            const std::string mountThenRun = "mount -t tmpfs -o size=16m,mode=0700 vorrel-test \"$0\" && exec \"$@\"";
            return CommandLine{"--user", "--map-current-user", "--keep-caps", "--mount", "sh",
                               "-c",     mountThenRun,         folder,        program};
        };
        const TemporaryDirectory probe;
        CommandLine trial = wrapped(probe.path(), "true");
        trial.insert(trial.begin(), "unshare");
        if (!outputOf(trial)) return false;
        createPrivateDirectories(dataFolder);
        executable = "unshare";
        start(wrapped(dataFolder, VORREL_PROGRAM));
        return true;
    }

    /// The file that takes all the room there is left, as Vorrel's mount namespace has it.
    Path ballast() {
        return Path("/proc") / std::to_string(program().pid()) / "root" / dataFolder.relative_path() / "ballast";
    }

    void fillDisk() {
        const FileDescriptor filling(open(ballast().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        if (!filling) throwSystemError("ballast");
        try {
            while (true) writeAll(filling.get(), Bytes(64 * 1024, 'x'));
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::no_space_on_device) throw;
        }
    }

    /// Each needs pages of its own, so none fits in what the database has spare.
    void copyLarge(const std::string& name) { copyBeside(name + repeated(" large", 30'000)); }

    void awaitCommandCenter(const std::string& status, const std::string& card, bool hasCard) {
        clickTrayIcon();
        awaitActive("Vorrel Command Center");
        awaitShown(status + ". Vorrel ");
        EXPECT_EQ(shows(card), hasCard) << card;
        desktop.press("Escape");
        waitOrThrow("the command center to close", [&] { return !windowTitled("Vorrel Command Center"); });
    }

    const Path dataFolder = database().parent_path();
};

TEST_F(SmallDiskWithOrca, AFullDiskIsSaidUntilTheFirstClipThatIsSavedAgain) {
    if (!startOnSmallDisk()) GTEST_SKIP() << "this system lets no user mount a file system of their own";
    const std::string fullCard = "The disk is full. New clips aren't saved.";
    const std::string fullStatus = "The disk is full, so new clips can't be saved.";
    copyLarge("kept before");
    awaitCommandCenter("Capturing · Protected", fullCard, false);

    fillDisk();
    for (int attempt = 0; attempt < 5 && logged("History database write failed") == 0; ++attempt) {
        copyLarge("refused " + std::to_string(attempt));
    }
    ASSERT_GT(logged("History database write failed"), 0U) << "the disk never filled";
    awaitCommandCenter("Capture can't save", fullCard, true);
    openHistorySettings();
    awaitShown(fullStatus);
    awaitShown(clipsShown());

    // The settings stay open behind the terminal, and follow what happens.
    std::filesystem::remove(ballast());
    const std::size_t failures = logged("History database write failed");
    copyLarge("saved again");
    awaitShown("History is being saved normally.");
    EXPECT_FALSE(shows(fullStatus));
    for (const char* name : {"one -> more", "two => more", "three != more..."}) copyLarge(name);
    awaitShown(clipsShown());
    EXPECT_EQ(logged("History database write failed"), failures);
    awaitCommandCenter("Capturing · Protected", fullCard, false);
}

}  // namespace
}  // namespace vorrel

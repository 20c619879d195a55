// What the running program keeps, and what it passes over.

#include <unistd.h>

#include "Vorrel/capture/CaptureStagingDirectory.h"
#include "platform/system/Places.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/SampleSecrets.h"
#include "tests/support/ScopedMemoryFolder.h"
#include "tests/support/ThrowawayUser.h"
#include "tests/support/desktop/ClipboardOwner.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

struct Capture : ApplicationTest {
    ClipboardOwner notes{desktop};
};

TEST_F(Capture, WhatIsCopiedDuringAPauseIsNeverKept) {
    start();
    const auto togglePause = [&] { keyboard.tap({"Ctrl", "Alt", "P"}); };
    capture([&] { notes.copyText("before"); });
    awaitLog("Capture is paused.", togglePause);
    notes.copyText("during");
    awaitLog("Capture is running.", togglePause);
    capture([&] { notes.copyText("after"); });

    EXPECT_THAT(storedTexts(), ElementsAre("after", "before"));
    EXPECT_EQ(notes.contentRequests().size(), 2U);
    EXPECT_EQ(keyboard.modifiers(), "");
}

TEST_F(Capture, TheSavedExclusionsHoldFromTheStart) {
    setPreference("excludedBundleIdentifiers", {"Bank"});
    start();
    ClipboardOwner bank(desktop, "Bank");
    awaitLog("Ignored a copy: excludedApplication", [&] { bank.copyText("my balance"); });
    EXPECT_TRUE(storedTexts().empty());
    EXPECT_TRUE(bank.contentRequests().empty());
}

TEST_F(Capture, TextOfferedOnlyInUtf16IsJudgedAndKeptAsText) {
    start();
    const auto utf16 = [](const std::string& text, bool isLittleEndian) {
        Bytes bytes;
        for (const char letter : text) bytes += isLittleEndian ? Bytes{letter, '\0'} : Bytes{'\0', letter};
        return bytes;
    };
    for (const bool isLittleEndian : {true, false}) {
        awaitLog("Ignored a copy: sensitiveContent", [&] {
            notes.copy({{"text/plain;charset=utf-16", utf16("deploy with " + sampleAccessKey(), isLittleEndian)}});
        });
    }
    capture([&] { notes.copy({{"text/plain;charset=utf-16", "\xFE\xFF" + utf16("plain words", false)}}); });
    EXPECT_THAT(storedTexts(), ElementsAre("plain words"));
}

TEST_F(Capture, ARefusedCopyStaysInMemoryWhereAnotherUserTookOurFolderThere) {
    if (!ThrowawayUser::canBeMade()) GTEST_SKIP() << "Only root can make a second user to take the folder's name first";
    const ScopedMemoryFolder memoryFolder;
    const Path name = ScopedMemoryFolder::path();
    // Ours from before, as another run of the tests may have left it: put aside meanwhile.
    const Path aside = name.string() + ".aside-" + std::to_string(getpid());
    const bool wasThere = exists(symlink_status(name));
    if (wasThere) rename(name, aside);
    const auto earlier = places::privateMemoryFolders(places::memoryRoot);
    const ThrowawayUser other;
    const std::string key = sampleAccessKey();

    for (const auto& [shape, take] : squats()) {
        SCOPED_TRACE(shape);
        if (wasStarted()) {
            EXPECT_EQ(quit(), 0);
        }
        removeSquat(name);
        ASSERT_TRUE(other.run(take(name)));
        start({}, {"XDG_RUNTIME_DIR="});
        awaitLog("Ignored a copy: sensitiveContent", [&] { notes.copyText("deploy with " + key); });
        EXPECT_EQ(logged("staged on a disk"), 0U);
        EXPECT_FALSE(exists(desktop.home() / "cache" / CaptureStagingDirectory::rootName));
        const auto folders = places::privateMemoryFolders(places::memoryRoot);
        EXPECT_TRUE(std::ranges::any_of(folders, [](const Path& folder) {
            return places::isInMemory(folder) && is_directory(folder / CaptureStagingDirectory::rootName);
        }));
        // Nothing in the home folder, on the disk, holds the key: not the history, its journal, nor a staged file.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(desktop.home())) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(readFile(entry.path()).find(key), Bytes::npos) << entry.path();
            }
        }
    }
    EXPECT_EQ(quit(), 0);
    removeSquat(name);
    for (const Path& folder : places::privateMemoryFolders(places::memoryRoot)) {
        if (!std::ranges::count(earlier, folder)) remove_all(folder);
    }
    if (wasThere) rename(aside, name);
}

TEST_F(Capture, ACopiedKeyIsRefusedButOneTypedIntoAKeeperIsKept) {
    start();
    const std::string key = sampleAccessKey();
    awaitLog("Ignored a copy: sensitiveContent", [&] { notes.copyText("deploy with " + key); });
    capture([&] { notes.copyText("deploy with"); });

    openLauncher();
    desktop.press("ctrl+p ctrl+k Down Down Down Down Down Return");  // Edit Keeper…
    // Keys go to the launcher until the editor has the focus.
    awaitActive("Edit Keeper");
    desktop.press("Tab ctrl+End");
    desktop.type(" " + key);
    desktop.press("Tab Tab Return");  // Save
    EXPECT_TRUE(waitUntil([&] { return storedTexts() == std::vector{"deploy with " + key}; }))
        << testing::PrintToString(storedTexts());
}

}  // namespace
}  // namespace vorrel

// What the running program keeps, and what it passes over.

#include "tests/desktop/ApplicationTest.h"
#include "tests/support/SampleSecrets.h"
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

TEST_F(Capture, ACopiedKeyIsRefusedButOneTypedIntoAKeeperIsKept) {
    start();
    const std::string key = sampleAccessKey();
    awaitLog("Ignored a copy: sensitiveContent", [&] { notes.copyText("deploy with " + key); });
    capture([&] { notes.copyText("deploy with"); });

    openLauncher();
    desktop.press("ctrl+p ctrl+k Down Down Down Down Down Return");  // Edit Keeper…
    ASSERT_TRUE(waitUntil([&] { return windowTitled("Edit Keeper").has_value(); }));
    desktop.press("Tab ctrl+End");
    desktop.type(" " + key);
    desktop.press("Tab Tab Return");  // Save
    EXPECT_TRUE(waitUntil([&] { return storedTexts() == std::vector{"deploy with " + key}; }))
        << testing::PrintToString(storedTexts());
}

}  // namespace
}  // namespace vorrel

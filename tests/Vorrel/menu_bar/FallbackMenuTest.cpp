#include "Vorrel/menu_bar/FallbackMenu.h"

#include <gmock/gmock.h>

#include "Vorrel/settings/VersionLabel.h"
#include "tests/Vorrel/menu_bar/Inspection.h"

namespace vorrel {
namespace {

using testing::HasSubstr;

struct FallbackMenu : testing::Test {
    std::function<void()> noting(const std::string& name) {
        return [this, name] { called = name; };
    }

    /// A line for each entry and separator. An entry is followed by the operation it calls, or is in brackets if it
    /// can't be chosen.
    std::string lines() {
        std::string text;
        for (const ui::MenuEntry& entry : fallbackMenuEntries(operations)) {
            if (entry.startsSection) text += "-\n";
            const std::string title = (entry.isChecked == true ? "✓ " : "") + entry.title.toStdString();
            if (title == "Quit Vorrel") return text + title;
            const bool canBeChosen = entry.action && entry.isEnabled;
            if (canBeChosen) entry.action();
            text += (canBeChosen ? title + " > " + called : "[" + title + "]") + "\n";
        }
        return text;
    }

    bool isWell = true;
    PasteStackSnapshot stack;
    std::string called;
    MenuBarOperations operations{
        .openLauncher = noting("launcher"),
        .toggleCapture = noting("capture"),
        .clearUnpinned = noting("clear"),
        .openSettings = noting("settings"),
        .isAccessibilityTrusted = [this] { return isWell; },
        .requestAccessibility = noting("request"),
        .repairAccessibility = noting("repair"),
        .isCapturePaused = [this] { return !isWell; },
        .pasteStackSnapshot = [this] { return stack; },
        .pasteNextFromStack = noting("next"),
        .openPasteStack = noting("stack"),
        .restartPasteStack = noting("restart"),
        .togglePasteStackCollection = noting("collect"),
        .clearPasteStack = noting("empty"),
        .openShortcutDescription = [] { return "Super+Shift+C"; },
        .isOpenShortcutRegistered = [this] { return isWell; },
        .diagnosticsSummary = [this] { return isWell ? std::nullopt : std::optional<std::string>("7 clips"); },
        .captureNotice = [this] { return isWell ? std::nullopt : std::optional(CaptureNotice::oversized); },
        .storageHealth = [this] { return isWell ? StorageHealth::healthy() : StorageHealth::memoryOnly(); },
        .openStorageSettings = noting("storage"),
        .isUpdateConfigured = [this] { return !isWell; },
        .canCheckForUpdates = [] { return false; },
        .checkForUpdates = noting("updates"),
    };
};

TEST_F(FallbackMenu, IsShortWhileAllIsWell) {
    EXPECT_EQ(lines(), "[Vorrel " + versionLabel() + R"(]
Open Clipboard History > launcher
Pause Capture > capture
-
Start Stack Mode > collect
-
Settings… > settings
Clear Unpinned History > clear
-
Quit Vorrel)");
    EXPECT_EQ(fallbackMenuEntries(operations).at(1).toolTip, "Shortcut: Super+Shift+C");
}

TEST_F(FallbackMenu, PutsWhatNeedsAttentionFirst) {
    isWell = false;
    stack = sampleStack(3, 1, true);
    EXPECT_EQ(lines(), R"([Shortcut already used by another app]
Choose a Different Shortcut… > settings
-
[Enter copies instead of pasting]
Enable One-Key Paste… > request
Repair One-Key Paste… > repair
-
[History storage needs attention]
Review History Storage… > storage
-
[Large item not saved. Still ready to paste.]
-
[Vorrel )" + versionLabel() +
                           R"(]
[7 clips]
-
Open Clipboard History > launcher
✓ Resume Capture > capture
-
Stop Stack Mode > collect
Open Paste Stack (2 of 3 remaining) > stack
Paste Next (2 remaining) > next
Restart Paste Stack > restart
Clear Paste Stack > empty
-
Settings… > settings
[Check for Updates…]
Clear Unpinned History > clear
-
Quit Vorrel)");

    operations.canCheckForUpdates = [] { return true; };
    EXPECT_THAT(lines(), HasSubstr("Check for Updates… > updates"));

    operations.storageHealth = [] { return StorageHealth::degraded(StorageFailureReason::diskFull); };
    EXPECT_THAT(lines(),
                HasSubstr("-\n[The disk is full. New clips aren't saved.]\nReview History Storage… > storage\n-"));
}

TEST_F(FallbackMenu, OffersOnlyWhatTheStackCanDo) {
    stack = sampleStack(3, 0);
    EXPECT_THAT(lines(), HasSubstr("Paste Next (3 remaining) > next\nClear Paste Stack"));
    stack = sampleStack(3, 3);
    EXPECT_THAT(lines(), HasSubstr("(0 of 3 remaining) > stack\nRestart Paste Stack"));
}

}  // namespace
}  // namespace vorrel

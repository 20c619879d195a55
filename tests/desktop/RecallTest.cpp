// From a copy in one program, through the launcher, into another.

#include <signal.h>

#include "base/Ranges.h"
#include "platform/x11/Connection.h"
#include "platform/x11/OwnershipEvents.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/desktop/ClipboardRequests.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

struct Recall : ApplicationTest {
    Recall() { start(); }

    /// Another program, in front, whose key presses the keyboard notes.
    ClipboardOwner& openNotes() {
        ClipboardOwner& notes = notes_.emplace(desktop);
        keyboard.watch(notes.window());
        return notes;
    }

private:
    std::optional<ClipboardOwner> notes_;
};

/// The server time at which each program that takes the clipboard from now on took it, as the server tells anyone who
/// listens.
class Takings {
public:
    /// The next one; none if nobody takes the clipboard for a long while.
    std::optional<xcb_timestamp_t> next() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (const x11::Event event = x_.nextEvent(deadline)) {
            const auto* change = events_.match(*event);
            if (change && change->owner != XCB_NONE) return change->selection_timestamp;
        }
        return std::nullopt;
    }

private:
    x11::Connection x_;
    x11::OwnershipEvents events_{x_};
};

TEST_F(Recall, ACopyFromAnEditorIsFoundAndPastedBackOnce) {
    const Path file = desktop.home() / "letter.txt";
    writeFileAtomically(file, "Grüße aus Köln");
    edit(file);
    capture([&] { desktop.press("ctrl+a ctrl+c"); });
    capture([&] { desktop.copy("something newer"); });
    const auto rows = query("SELECT id || created_at FROM clips ORDER BY created_at");

    desktop.press("End");
    recall("aus");
    EXPECT_EQ(saveChanges(file), "Grüße aus KölnGrüße aus Köln");

    // Captures keep their order, so the paste would have made its row before this copy.
    capture([&] { desktop.copy("the last"); });
    auto rowsAfter = query("SELECT id || created_at FROM clips ORDER BY created_at");
    rowsAfter.pop_back();
    EXPECT_EQ(rowsAfter, rows);
    EXPECT_EQ(logged("Posted one deferred paste keystroke."), 1U);
    EXPECT_EQ(keyboard.modifiers(), "");
}

TEST_F(Recall, EnterPastesTheBestMatchOfWhatWasTypedFast) {
    const Path file = desktop.home() / "notes.txt";
    writeFileAtomically(file, "");
    edit(file);
    // The history ranks the first highest, while the launcher's own filter lists the newest first.
    for (const char* text : {"link -> link => link != link...", "lion", "a note with one link in it"}) {
        capture([&] { desktop.copy(text); });
    }
    openLauncher();
    // Only the whole word has two matches: what the history found for less of it lists the lion too.
    const std::string answered = "Listed 2 matches from the history.";
    const std::size_t before = logged(answered);
    desktop.xdotool({"type", "--delay", "20", "link"});
    waitOrThrow("the history's matches", [&] { return logged(answered) > before; });
    awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("Return"); });
    EXPECT_EQ(saveChanges(file), "link -> link => link != link...");
}

TEST_F(Recall, ATerminalGetsItsOwnPasteKeys) {
    const Path file = desktop.home() / "typed";
    desktop.openTerminal("cat > " + file.string());
    capture([&] { desktop.copy("make check\n"); });
    recall();
    EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == "make check\n"; }));
}

TEST_F(Recall, EveryKindGoesBackWithItsTargetsAndBytes) {
    const Path file = desktop.home() / "two words.txt";
    writeFileAtomically(file, "");
    const std::vector<OfferedTarget> copies[] = {
        {{"UTF8_STRING", "bold"}, {"text/html", "<b>bold</b>"}, {"text/rtf", R"({\rtf1\ansi \b bold})"}},
        {{"image/png", samplePng({120, 80})}},
        {{"image/jpeg", sampleJpeg({80, 120})}},
        {{"application/pdf", samplePdf({200, 100})}},
        {{"text/uri-list", "file://" + desktop.home().string() + "/two%20words.txt\r\n"}},
    };
    ClipboardOwner& notes = openNotes();
    for (const auto& targets : copies) {
        SCOPED_TRACE(targets.front().name);
        capture([&] { notes.copy(targets); });
        notes.clear();
        recall();
        for (const OfferedTarget& target : targets) {
            EXPECT_THAT(desktop.clipboardTargets(), Contains(target.name));
            EXPECT_TRUE(desktop.paste(target.name) == target.bytes) << target.name;
        }
        EXPECT_THAT(keyboard.takePresses(), ElementsAre("Ctrl+V"));
    }
    EXPECT_EQ(storedTexts().size(), std::size(copies));
}

// A program tells a new paste from the one before by its time, and one that is slow to ask names the time of the
// key press that made it ask, when the clipboard may have held an earlier paste.
TEST_F(Recall, EachPasteTakesTheClipboardAtALaterServerTimeAndAnswersWithIt) {
    ClipboardOwner& notes = openNotes();
    capture([&] { notes.copy({{"UTF8_STRING", "rich"}, {"text/html", "<b>rich</b>"}}); });
    capture([&] { notes.copyText("plain"); });
    notes.clear();
    const Path file = desktop.home() / "pasted.txt";
    edit(file);

    Takings takings;
    std::vector<xcb_timestamp_t> times;
    const std::vector<std::string> searches{"rich", "plain", "rich", "plain", "rich"};
    for (const std::string& search : searches) {
        recall(search);
        const auto taken = takings.next();
        ASSERT_TRUE(taken) << search;
        EXPECT_EQ(ownersTimestamp(), *taken) << search;
        times.push_back(*taken);
    }
    EXPECT_EQ(std::ranges::adjacent_find(times, std::greater_equal()), times.end()) << testing::PrintToString(times);
    for (std::size_t paste = searches.size() - 2; paste < searches.size(); ++paste) {
        EXPECT_EQ(askClipboardOwner("UTF8_STRING", times[paste] + 1), searches[paste]);
    }
    EXPECT_EQ(askClipboardOwner("text/html", times[searches.size() - 2]), std::nullopt);
    EXPECT_EQ(saveChanges(file), "richplainrichplainrich");
}

TEST_F(Recall, CopiedFilesPasteIntoAnEditorAsTheirPaths) {
    const Path file = desktop.home() / "letter.txt";
    edit(file);
    const std::string paths = (desktop.home() / "two words.txt").string() + "\n" + (desktop.home() / "b.txt").string();
    const std::string list =
        "file://" + desktop.home().string() + "/two%20words.txt\r\nfile://" + desktop.home().string() + "/b.txt\r\n";
    capture([&] { desktop.copy(list, "text/uri-list"); });

    recall();
    EXPECT_EQ(saveChanges(file), paths);
    EXPECT_THAT(desktop.clipboardTargets(),
                IsSupersetOf({"text/uri-list", "x-special/gnome-copied-files", "UTF8_STRING"}));

    // As plain text they are only text.
    openLauncher();
    awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("shift+Return"); });
    EXPECT_EQ(saveChanges(file), paths + paths);
    EXPECT_THAT(desktop.clipboardTargets(), Contains("UTF8_STRING"));
    EXPECT_THAT(desktop.clipboardTargets(), Not(Contains("text/uri-list")));
}

TEST_F(Recall, ADeletedGraphicComesBackWithItsRepresentations) {
    const Bytes pdf = samplePdf({200, 100});
    ClipboardOwner& notes = openNotes();
    capture([&] { notes.copy({{"application/pdf", pdf}}); });
    notes.clear();

    openLauncher();
    desktop.press("Delete");
    ASSERT_TRUE(waitUntil([] { return storedTexts().empty(); }));
    capture([&] { desktop.press("ctrl+z"); });
    awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("Return"); });
    EXPECT_TRUE(desktop.paste("application/pdf") == pdf);
}

TEST_F(Recall, WhileAnotherProgramHoldsTheKeyboardTheClipIsOnlyCopied) {
    ClipboardOwner& notes = openNotes();
    capture([&] { notes.copyText("for the prompt"); });
    notes.clear();
    const WindowHandle launcher = openLauncher();

    keyboard.seize();
    awaitLog("Secure Input blocks", [&] { click(launcher, 200, 120, 2); });
    EXPECT_EQ(desktop.paste(), "for the prompt");
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());
    EXPECT_EQ(desktop.activeWindow(), launcher);
    keyboard.giveBack();
}

TEST_F(Recall, WhenTheTargetHasClosedNothingIsTypedIntoTheLauncher) {
    ClipboardOwner& notes = openNotes();
    capture([&] { notes.copyText("too late"); });
    keyboard.watch(openLauncher());
    notes.process().signal(SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return desktop.windowsOfClass("Notes").empty(); }));

    awaitLog("Could not resolve the target application", [&] { desktop.press("Return"); });
    awaitActive(launcherTitle);
    EXPECT_EQ(desktop.paste(), "too late");
    EXPECT_THAT(keyboard.takePresses(), Not(Contains("Ctrl+V")));
}

TEST_F(Recall, TheShortcutAlsoClosesTheLauncher) {
    const WindowHandle notes = openNotes().window();
    const WindowHandle launcher = openLauncher();
    // Summoned and dismissed like a menu, it has no place in the taskbar.
    const x11::Connection x;
    EXPECT_TRUE(waitUntil([&] {
        return contains(x.words(static_cast<xcb_window_t>(launcher), "_NET_WM_STATE"),
                        x.atom("_NET_WM_STATE_SKIP_TASKBAR"));
    }));
    keyboard.tap({"Super", "Shift", "C"});
    EXPECT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle) && desktop.activeWindow() == notes; }));
}

}  // namespace
}  // namespace vorrel

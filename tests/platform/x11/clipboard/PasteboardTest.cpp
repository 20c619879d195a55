#include "platform/x11/Pasteboard.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <atomic>
#include <future>

#include "platform/x11/Connection.h"
#include "platform/x11/FileList.h"
#include "platform/x11/SelectionClient.h"
#include "tests/support/Samples.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/desktop/ClipboardRequests.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

constexpr auto plainText = "public.utf8-plain-text";

class PasteboardTest : public testing::Test {
protected:
    Desktop desktop{{.windowManager = false}};
    Pasteboard pasteboard;
};

TEST_F(PasteboardTest, CountsEveryCopyButNotAnOwnerLeaving) {
    ClipboardOwner owner(desktop);
    for (int copies = 1; copies <= 20; ++copies) {
        owner.copyText("the same owner again");
        ASSERT_EQ(pasteboard.changeCount(), copies);
    }
    owner.clear();
    ChildProcess& xclip = desktop.copy("another");
    xclip.signal(SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return desktop.clipboardTargets().empty(); }));
    EXPECT_EQ(pasteboard.changeCount(), 21);
}

TEST_F(PasteboardTest, TellsAHandoverToTheDesktopFromACopy) {
    const x11::Connection x;
    const xcb_window_t keeper = x.createWindow();
    const xcb_window_t keepersOther = x.createWindow();
    const auto endsInAHandover = [&](std::initializer_list<xcb_window_t> owners) {
        for (const xcb_window_t owner : owners)
            xcb_set_selection_owner(x, owner, x.atom("CLIPBOARD"), XCB_CURRENT_TIME);
        x.sync();
        return pasteboard.isHandover(pasteboard.changeCount());
    };
    EXPECT_FALSE(endsInAHandover({XCB_NONE, keeper}));

    xcb_set_selection_owner(x, keeper, x.atom("CLIPBOARD_MANAGER"), XCB_CURRENT_TIME);
    EXPECT_TRUE(endsInAHandover({keeper}));
    EXPECT_TRUE(endsInAHandover({XCB_NONE, keepersOther}));
    EXPECT_FALSE(endsInAHandover({keepersOther}));

    // Now the keeper is the desktop's shell.
    x.setProperty(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, std::vector{keepersOther});
    EXPECT_FALSE(endsInAHandover({keeper}));
    EXPECT_TRUE(endsInAHandover({XCB_NONE, keeper}));
    desktop.copy("another program's");
    EXPECT_FALSE(endsInAHandover({}));
}

TEST_F(PasteboardTest, RecordsAWriteBeforeAnnouncingIt) {
    std::vector<std::string> heard;
    pasteboard.setChangeHandler([&] { heard.push_back("changed"); });
    desktop.copy("theirs");
    EXPECT_TRUE(pasteboard.write({{plainText, "ours"}}, [&](auto count) { heard.push_back(std::to_string(count)); }));
    EXPECT_FALSE(pasteboard.write({{"com.example.unknown", "x"}}, [&](auto) { heard.push_back("wrong"); }));
    pasteboard.setChangeHandler({});
    EXPECT_THAT(heard, ElementsAre("changed", "2", "changed"));
    EXPECT_EQ(desktop.paste(), "ours");
}

TEST_F(PasteboardTest, ServesEachTargetInItsForm) {
    ASSERT_TRUE(pasteboard.write({{plainText, "é€"}, {"public.html", "<b>"}}));
    EXPECT_THAT(desktop.clipboardTargets(),
                ElementsAre("TARGETS", "TIMESTAMP", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
                            "text/html"));
    EXPECT_EQ(desktop.paste("text/plain"), "é€");
    EXPECT_EQ(desktop.paste("STRING"), "\xE9?");
    EXPECT_EQ(desktop.paste("text/html"), "<b>");
    EXPECT_EQ(desktop.paste("image/png"), std::nullopt);

    ASSERT_TRUE(pasteboard.write({{"public.file-url", encodeFileList({"/a b", "/c"})}}));
    EXPECT_EQ(desktop.paste("text/uri-list"), "file:///a%20b\r\nfile:///c\r\n");
    EXPECT_EQ(desktop.paste("x-special/gnome-copied-files"), "copy\nfile:///a%20b\nfile:///c");
    EXPECT_EQ(desktop.paste("text/html"), std::nullopt);
}

TEST_F(PasteboardTest, ServesLargeDataToManyWhileOneStalls) {
    const Bytes large = repeated("0123456789abcdefg", 1'200'000);
    ASSERT_TRUE(pasteboard.write({{"public.png", large}}));
    const x11::Connection stalled;
    xcb_convert_selection(stalled, stalled.createWindow(), stalled.atom("CLIPBOARD"), stalled.atom("image/png"),
                          stalled.atom("NEVER_READ"), XCB_CURRENT_TIME);
    stalled.sync();

    auto other = std::async(std::launch::async, [&] { return desktop.paste("image/png"); });
    EXPECT_TRUE(desktop.paste("image/png") == large);
    EXPECT_TRUE(other.get() == large);
}

TEST_F(PasteboardTest, KeepsAPromiseOnceWithoutHoldingUpTheRest) {
    std::atomic<int> calls = 0;
    std::promise<void> release;
    const auto slow = [&]() -> std::optional<Bytes> {
        ++calls;
        release.get_future().wait();
        return "png";
    };
    const auto broken = []() -> std::optional<Bytes> { throw std::runtime_error("undecodable"); };
    ASSERT_TRUE(pasteboard.write({{"public.jpeg", "jpeg"}, {"public.png", slow}, {"public.tiff", broken}}));
    EXPECT_THAT(desktop.clipboardTargets(), testing::Contains("image/png"));
    EXPECT_EQ(calls, 0);

    auto first = std::async(std::launch::async, [&] { return desktop.paste("image/png"); });
    EXPECT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_EQ(desktop.paste("image/jpeg"), "jpeg");
    release.set_value();
    EXPECT_EQ(first.get(), "png");
    EXPECT_EQ(desktop.paste("image/png"), "png");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(desktop.paste("image/tiff"), std::nullopt);
}

TEST_F(PasteboardTest, GivesUpOnlyAWriteOfItsOwnThatStillHoldsTheClipboard) {
    std::int64_t first = 0;
    std::int64_t second = 0;
    ASSERT_TRUE(pasteboard.write({{plainText, "first"}}, [&](auto count) { first = count; }));
    ASSERT_TRUE(pasteboard.write({{plainText, "second"}}, [&](auto count) { second = count; }));
    EXPECT_FALSE(pasteboard.giveUp(first));
    EXPECT_EQ(desktop.paste(), "second");
    EXPECT_TRUE(pasteboard.giveUp(second));
    EXPECT_THAT(desktop.clipboardTargets(), testing::IsEmpty());
    // Leaving is no copy.
    EXPECT_EQ(pasteboard.changeCount(), second);

    ASSERT_TRUE(pasteboard.write({{plainText, "third"}}));
    desktop.copy("theirs");
    EXPECT_FALSE(pasteboard.giveUp());
    EXPECT_EQ(desktop.paste(), "theirs");
}

TEST_F(PasteboardTest, AwaitsItsReaderUntilTheWriteLeavesTheClipboard) {
    using std::chrono::seconds;
    std::int64_t written = 0;
    ASSERT_TRUE(pasteboard.write({{plainText, "read me"}}, [&](auto count) { written = count; }));
    x11::SelectionClient reader(std::chrono::steady_clock::now() + seconds(30), {});
    const auto readersWindow = WindowHandle(reader.connection().createWindow());
    const auto awaitRead = [&] {
        return std::async(std::launch::async,
                          [&] { pasteboard.awaitRead(written, readersWindow, std::chrono::minutes(5)); });
    };

    auto reading = awaitRead();
    // Another program's read, the list of targets and a form that isn't there don't count.
    EXPECT_EQ(desktop.paste(), "read me");
    EXPECT_TRUE(reader.fetch("TARGETS", 1024));
    EXPECT_EQ(reader.fetch("image/png", 1024), std::nullopt);
    EXPECT_EQ(reading.wait_for(seconds(0)), std::future_status::timeout);
    EXPECT_EQ(reader.fetch("UTF8_STRING", 1024), "read me");
    EXPECT_EQ(reading.wait_for(seconds(30)), std::future_status::ready);

    ASSERT_TRUE(pasteboard.write({{plainText, "unread"}}, [&](auto count) { written = count; }));
    reading = awaitRead();
    desktop.copy("theirs");
    EXPECT_EQ(reading.wait_for(seconds(30)), std::future_status::ready);
}

// A program that is slow to ask names the time of the key press that made it ask.
TEST_F(PasteboardTest, AnswersARequestWithWhatItHeldAtTheTimeTheRequestNames) {
    ASSERT_TRUE(pasteboard.write({{plainText, "first"}}));
    const xcb_timestamp_t first = ownersTimestamp();
    ASSERT_TRUE(pasteboard.write({{plainText, "second"}}));
    const xcb_timestamp_t second = ownersTimestamp();
    ASSERT_LT(first, second);
    EXPECT_EQ(askClipboardOwner("UTF8_STRING", first), "first");
    EXPECT_EQ(askClipboardOwner("UTF8_STRING", second - 1), "first");
    EXPECT_EQ(askClipboardOwner("UTF8_STRING", second), "second");
    EXPECT_EQ(askClipboardOwner("UTF8_STRING", XCB_CURRENT_TIME), "second");

    // What it held before another program had the clipboard is never served again.
    desktop.copy("theirs");
    ASSERT_TRUE(pasteboard.write({{plainText, "third"}}));
    EXPECT_EQ(askClipboardOwner("UTF8_STRING", second), "third");
}

TEST_F(PasteboardTest, FailsWithoutHangingWhenTheServerIsGone) {
    desktop.killServer();
    EXPECT_FALSE(pasteboard.write({{plainText, "lost"}}));
    EXPECT_EQ(pasteboard.changeCount(), 0);
}

TEST(FileListTest, KeepsOnlyLocalFiles) {
    EXPECT_THAT(
        decodeFileList("cut\n# comment\r\nfile:///a%20b/\r\nhttps://example.com/c\nFILE://localhost/d\n"
                       "file:/e%2\nfile://elsewhere.example/f\nfile:///g%00h\nfile:relative\nfile://\nfile:///"),
        ElementsAre("/a b", "/d", "/e%2", "/"));
    const std::vector<Path> awkward{"/tmp/100% é\r\n#?.txt", "/\xFF"};
    EXPECT_EQ(decodeFileList(encodeFileList(awkward)), awkward);
}

}  // namespace
}  // namespace vorrel

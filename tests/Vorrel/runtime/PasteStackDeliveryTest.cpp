#include "Vorrel/runtime/PasteStackDelivery.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "platform/x11/Connection.h"
#include "tests/support/desktop/ClipboardRequests.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/qt_main/MainLoop.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using Notice = PasteStackNotice::Kind;

/// Two entries over a real clipboard, and a keystroke that fails as it is told to, or else has the target read it.
struct StackDelivery : testing::Test {
    enum class Fault { none, untrusted, keyboardHeld, keyboardHeldLater, noTarget, noKeystroke };

    StackDelivery() {
        for (const char* text : {"one", "two"}) stack.add(textClip(text));
    }

    PasteKeystroke keystroke() {
        return {[this] { return fault != Fault::untrusted; }, [this] { return fault == Fault::keyboardHeld; },
                [this](auto target) {
                    ++activations;
                    if (fault == Fault::keyboardHeldLater) fault = Fault::keyboardHeld;
                    return fault == Fault::noTarget ? std::nullopt : target;
                },
                [this](WindowHandle) {
                    if (fault == Fault::noKeystroke) return PasteSending::failed;
                    // As the target would, which a write after it waits for.
                    askClipboardOwner("UTF8_STRING", XCB_CURRENT_TIME);
                    return PasteSending::sent;
                }};
    }

    void pasteNext(const std::function<void()>& meanwhile = [] {}) {
        replyOf<bool>([&](auto reply) {
            delivery.pasteNext(target, [reply] { reply(true); });
            meanwhile();
        });
    }

    Desktop desktop{{.windowManager = false}};
    /// A window of this program, which reads the clipboard when the keys come.
    const x11::Connection own;
    const WindowHandle target = WindowHandle(own.createWindow());
    std::atomic<Fault> fault = Fault::none;
    std::atomic<int> activations = 0;
    PasteboardWriteRegistry ownWrites;
    Pasteboard pasteboard;
    PasteService service{{pasteboard, ownWrites}, keystroke(), {}};
    PasteStackController stack;
    PasteStackDelivery delivery{stack, service};
};

TEST_F(StackDelivery, AnEntryThatWasNotPastedIsCopiedAndStaysNext) {
    const std::pair<Fault, Notice> cases[] = {{Fault::untrusted, Notice::copiedNeedsAccessibility},
                                              {Fault::keyboardHeld, Notice::secureInput},
                                              {Fault::noTarget, Notice::failed},
                                              {Fault::keyboardHeldLater, Notice::secureInput},
                                              {Fault::noKeystroke, Notice::failed}};
    for (const auto& [injected, notice] : cases) {
        fault = injected;
        pasteNext();
        EXPECT_EQ(stack.notice()->kind, notice);
        EXPECT_EQ(stack.snapshot().nextIndex, 0U);
        EXPECT_EQ(desktop.paste(), "one");
    }

    fault = Fault::none;
    for (int request = 0; request < 3; ++request) pasteNext();
    EXPECT_EQ(stack.notice()->kind, Notice::complete);
    EXPECT_EQ(desktop.paste(), "two");
}

// A macro's presses each paste the next entry, however quickly they come.
TEST_F(StackDelivery, RequestsDuringAPasteWaitTheirTurnUpToTheEntriesLeft) {
    std::vector<std::string> finished;
    const auto request = [&](const std::string& name) {
        delivery.pasteNext(target, [&finished, name] { finished.push_back(name); });
    };
    pasteNext([&] {
        request("second");
        request("beyond the entries");
    });
    EXPECT_EQ(finished, std::vector<std::string>{"second"});
    EXPECT_EQ(stack.snapshot().nextIndex, 2U);
    EXPECT_EQ(desktop.paste(), "two");
}

TEST_F(StackDelivery, ARequestDuringAPasteWaitsForItEvenAfterARestart) {
    pasteNext();
    bool isFinished = false;
    pasteNext([&] {
        stack.restart();
        delivery.pasteNext(target, [&] { isFinished = true; });
    });
    // "two" was under way when the stack went back to "one", which the request that waited then took.
    EXPECT_TRUE(isFinished);
    EXPECT_EQ(stack.snapshot().nextIndex, 1U);
    EXPECT_EQ(desktop.paste(), "one");
}

TEST_F(StackDelivery, AFailedPasteDropsTheRequestsWaitingBehindIt) {
    fault = Fault::noTarget;
    bool isFinished = false;
    pasteNext([&] { delivery.pasteNext(target, [&] { isFinished = true; }); });
    EXPECT_TRUE(isFinished);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(stack.notice()->kind, Notice::failed);
    EXPECT_EQ(stack.snapshot().nextIndex, 0U);
}

TEST_F(StackDelivery, CopyingNeverAdvances) {
    delivery.copyCurrent();
    ASSERT_TRUE(runUntil([&] { return stack.notice()->kind == Notice::copiedOnly; }));
    EXPECT_EQ(desktop.paste(), "one");
    EXPECT_EQ(stack.snapshot().nextIndex, 0U);

    // This service has no files to give.
    stack.clear();
    stack.add(imageSample("pixels").item);
    delivery.copyCurrent();
    EXPECT_TRUE(runUntil([&] { return stack.notice()->kind == Notice::failed; }));
}

}  // namespace
}  // namespace vorrel

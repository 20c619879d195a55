#include "Vorrel/runtime/PasteStackDelivery.h"

#include <gtest/gtest.h>

#include <atomic>

#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/qt_main/MainLoop.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using Notice = PasteStackNotice::Kind;

/// Two entries over a real clipboard, and a keystroke that fails as it is told to.
struct StackDelivery : testing::Test {
    enum class Fault { none, untrusted, keyboardHeld, keyboardHeldLater, noTarget, noKeystroke };

    StackDelivery() {
        for (const char* text : {"one", "two"}) stack.add(textClip(text));
    }

    PasteKeystroke keystroke() {
        return {
            [this] { return fault != Fault::untrusted; }, [this] { return fault == Fault::keyboardHeld; },
            [this](auto target) {
                if (fault == Fault::keyboardHeldLater) fault = Fault::keyboardHeld;
                return fault == Fault::noTarget ? std::nullopt : target;
            },
            [this](WindowHandle) { return fault == Fault::noKeystroke ? PasteSending::failed : PasteSending::sent; }};
    }

    void pasteNext(const std::function<void()>& meanwhile = [] {}) {
        replyOf<bool>([&](auto reply) {
            delivery.pasteNext(WindowHandle(1), [reply] { reply(true); });
            meanwhile();
        });
    }

    Desktop desktop{{.windowManager = false}};
    std::atomic<Fault> fault = Fault::none;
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

TEST_F(StackDelivery, ARequestDuringAPasteIsDroppedEvenAfterARestart) {
    const auto again = [&] { delivery.pasteNext(WindowHandle(1), [] { ADD_FAILURE(); }); };
    pasteNext(again);
    EXPECT_EQ(stack.snapshot().nextIndex, 1U);

    pasteNext([&] {
        stack.restart();
        again();
    });
    EXPECT_EQ(stack.snapshot().nextIndex, 0U);
    EXPECT_EQ(desktop.paste(), "two");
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

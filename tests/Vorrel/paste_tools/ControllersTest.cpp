#include <gmock/gmock.h>

#include "Vorrel/paste_tools/ContextPackController.h"
#include "Vorrel/paste_tools/PasteStackController.h"
#include "tests/support/Samples.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;

/// Writes down what a controller publishes: a snapshot as its count in brackets, a notice as its message or a dash.
class Observer : public QObject {
public:
    template <typename Controller>
    explicit Observer(const Controller& controller) {
        connect(&controller, &Controller::snapshotChanged, this,
                [&] { heard_ += "[" + std::to_string(controller.snapshot().count()) + "]"; });
        connect(&controller, &Controller::noticeChanged, this,
                [&] { heard_ += controller.notice() ? controller.notice()->message() : "-"; });
    }

    /// What was published since the last call.
    std::string heard() { return std::exchange(heard_, ""); }

private:
    std::string heard_;
};

TEST(PasteStackController, ReportsProgressThroughTheStack) {
    PasteStackController stack;
    Observer observer(stack);
    EXPECT_EQ(stack.add(textClip("first")), 1);
    EXPECT_EQ(stack.add(textClip("hello world")), 2);
    EXPECT_EQ(observer.heard(), "[1]1 clip in the Paste Stack.[2]2 clips in the Paste Stack.");

    const Uuid first = stack.beginNextDelivery().value().id;
    EXPECT_EQ(stack.snapshot().deliveryState, PasteStackDeliveryState::delivering);
    stack.completeDelivery(first);
    EXPECT_EQ(observer.heard(), "[2][2]Pasted 1 of 2. Next: hello world");

    stack.markFailed(first);
    EXPECT_FALSE(stack.remove(first));
    stack.completeDelivery(first);
    EXPECT_EQ(observer.heard(), "[2]");

    stack.completeDelivery(stack.snapshot().nextEntry().value().id);
    EXPECT_EQ(stack.beginNextDelivery(), std::nullopt);
    stack.restart();
    EXPECT_EQ(observer.heard(), "[2]Stack complete. Restart or Clear.[2]Stack complete. Restart or Clear.[2]-");

    // What is counted is what is left to paste, once a finished stack takes more.
    for (const Uuid& id : {stack.beginNextDelivery()->id, stack.snapshot().entries[1].id}) {
        stack.completeDelivery(id);
        if (id == first) stack.beginNextDelivery();
    }
    observer.heard();
    stack.add(textClip("third"));
    EXPECT_EQ(observer.heard(), "[3]1 clip in the Paste Stack.");
    stack.clear();
    EXPECT_EQ(stack.beginNextDelivery(), std::nullopt);
    EXPECT_EQ(observer.heard(), "[0]-[0]The Paste Stack is empty.");
}

TEST(PasteStackController, SaysWhyAnEntryWasKept) {
    PasteStackController stack;
    stack.add(textClip("a"));
    const Uuid id = stack.snapshot().nextEntry().value().id;
    Observer observer(stack);
    stack.markFailed(id);
    EXPECT_EQ(observer.heard(), "[1]Paste failed. Item kept.");
    stack.markCopiedNeedsAccessibility(id);
    EXPECT_EQ(observer.heard(), "[1]Copied. Press Ctrl+V to paste, or enable the XTest extension for one-key paste.");
    stack.markSecureInputBlocked(id);
    EXPECT_EQ(observer.heard(),
              "[1]Copied. Another program holding the keyboard prevented automatic paste. Item kept for retry.");
    stack.markCopiedOnly();
    EXPECT_EQ(observer.heard(), "Copied. The item remains next.");
    EXPECT_EQ(stack.snapshot().remainingCount(), 1);
}

TEST(PasteStackController, PublishesMovesAndRemovals) {
    PasteStackController stack;
    for (const char* text : {"a", "b", "c"}) stack.add(textClip(text));
    const auto entries = stack.snapshot().entries;
    stack.completeDelivery(entries[0].id);
    Observer observer(stack);
    EXPECT_FALSE(stack.move(entries[1].id, PasteStackMoveDirection::up));
    EXPECT_TRUE(stack.moveBefore(entries[2].id, entries[1].id));
    EXPECT_EQ(stack.snapshot().nextEntry(), entries[2]);
    EXPECT_TRUE(stack.remove(entries[1].id) && stack.remove(entries[2].id));
    EXPECT_EQ(observer.heard(), "[3][2]-[1]Stack complete. Restart or Clear.");
}

TEST(PasteStackController, CollectsCopiesOnlyInStackMode) {
    PasteStackController stack;
    Observer observer(stack);
    stack.collectCopy(textClip("ignored"));
    stack.toggleCollection();
    stack.collectCopy(textClip("a"));
    stack.toggleCollection();
    EXPECT_EQ(observer.heard(),
              "[0]Stack Mode is collecting new copies.[1]1 clip in the Paste Stack."
              "[1]Stack Mode stopped. Your queue is unchanged.");

    stack.toggleCollection();
    observer.heard();
    stack.clear();
    stack.collectCopy(textClip("ignored"));
    EXPECT_EQ(observer.heard(), "[0]-");
}

TEST(PasteStackController, StackModeEndsAFullTimeoutAfterTheLastCopy) {
    PasteStackController stack(WallClock::now, 100ms);
    PasteStackController untimed(WallClock::now, std::nullopt);
    untimed.toggleCollection();
    stack.toggleCollection();
    // The main loop stands still meanwhile, so the first timer is overdue when the copy arrives.
    std::this_thread::sleep_for(110ms);
    const auto copiedAt = std::chrono::steady_clock::now();
    stack.collectCopy(textClip("a"));

    Observer observer(stack);
    ASSERT_TRUE(runUntil([&] { return !stack.snapshot().collectionMode.isCollecting(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - copiedAt, 100ms);
    EXPECT_EQ(observer.heard(), "[1]Stack Mode stopped. Your queue is unchanged.");
    EXPECT_TRUE(untimed.snapshot().collectionMode.isCollecting());
}

TEST(PasteStackNotice, ShortensTitles) {
    EXPECT_EQ(noticeTitle({.preview = "  hello \n"}), "hello");
    EXPECT_EQ(noticeTitle({.kind = ClipboardItemKind::url}), "Url");
    EXPECT_EQ(noticeTitle({.preview = repeated("🇳🇴", 42)}), repeated("🇳🇴", 42));
    EXPECT_EQ(noticeTitle({.preview = repeated("🇳🇴", 43)}), repeated("🇳🇴", 41) + "…");
}

TEST(ContextPackController, PublishesEveryChangeAndRefusal) {
    ContextPackController pack(ContextPack(2, 200, 4));
    Observer observer(pack);
    const Clip clip = textClip("a");
    pack.add(clip);
    pack.add(clip);
    EXPECT_EQ(observer.heard(), "[1]1 item in Context Pack.[1]That item is already in this Context Pack.");
    pack.add(textClip(std::string(200, 'a')));
    EXPECT_EQ(observer.heard(), "[1]This would exceed the 512 KB Context Pack limit.");
    pack.add(textClip("b"));
    pack.add(textClip("c"));
    EXPECT_EQ(observer.heard(), "[2]2 items in Context Pack.[2]Context Packs hold up to 20 items.");
    pack.setInstruction("too long");
    pack.setInstruction("");
    EXPECT_EQ(observer.heard(), "[2]Instructions can use up to 2,000 bytes.[2]-");
    pack.remove(clip->id);
    pack.clear();
    EXPECT_EQ(observer.heard(), "[1]-[0]Context Pack cleared.");
}

}  // namespace
}  // namespace vorrel

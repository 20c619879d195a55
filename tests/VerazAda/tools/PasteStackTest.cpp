#include "VerazAda/tools/PasteStack.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using enum PasteStackDeliveryState;
using enum MoveDirection;

class PasteStackTest : public testing::Test {
protected:
    /// The entries' texts, with a bar before the next one.
    std::string order() const {
        const PasteStackSnapshot snapshot = stack.snapshot();
        std::string texts;
        for (const auto& entry : snapshot.entries) texts += entry.item->plainText;
        return texts.insert(snapshot.nextIndex, "|");
    }

    PasteStackDeliveryState state() const { return stack.snapshot().deliveryState; }

    PasteStack stack;
    const Uuid a = stack.append(textClip("a")).id;
    const Uuid b = stack.append(textClip("b")).id;
    const Uuid c = stack.append(textClip("c")).id;
};

TEST_F(PasteStackTest, DeliversOneAtATimeAndRetriesAFailure) {
    EXPECT_EQ(stack.beginNextDelivery().value().id, a);
    EXPECT_FALSE(stack.beginNextDelivery());
    EXPECT_FALSE(stack.completeDelivery(b) || stack.failDelivery(b));
    stack.cancelDelivery(b);
    EXPECT_EQ(state(), delivering);

    EXPECT_TRUE(stack.failDelivery(a));
    stack.cancelDelivery(a);
    EXPECT_EQ(state(), failed);
    EXPECT_EQ(stack.beginNextDelivery().value().id, a);
    stack.cancelDelivery(a);
    EXPECT_EQ(state(), idle);

    EXPECT_TRUE(stack.completeDelivery(a) && stack.completeDelivery(b));
    EXPECT_EQ(stack.nextItem()->plainText, "c");
    EXPECT_EQ(stack.takeNextItem()->plainText, "c");
    EXPECT_FALSE(stack.beginNextDelivery() || stack.nextItem() || stack.takeNextItem());
    EXPECT_EQ(state(), complete);
    stack.restart();
    EXPECT_EQ(order(), "|abc");
    EXPECT_EQ(state(), idle);
}

TEST_F(PasteStackTest, AClipCanBeQueuedAgainDuringItsDelivery) {
    EXPECT_NE(stack.append(stack.beginNextDelivery().value().item).id, a);
    EXPECT_EQ(state(), idle);
    EXPECT_TRUE(stack.completeDelivery(a));
    EXPECT_EQ(order(), "a|bca");
    EXPECT_EQ(std::tuple(stack.count(), stack.remainingCount(), stack.isEmpty()), std::tuple(4U, 3U, false));
}

TEST_F(PasteStackTest, RemovesOnlyUnpastedEntries) {
    const Uuid d = stack.append(textClip("d")).id;
    stack.completeDelivery(a);
    stack.beginNextDelivery();
    EXPECT_FALSE(stack.remove(a) || stack.remove(Uuid::random()));
    EXPECT_TRUE(stack.remove(c));
    EXPECT_EQ(state(), delivering);
    EXPECT_TRUE(stack.remove(b));
    EXPECT_EQ(state(), idle);
    EXPECT_TRUE(stack.remove(d));
    EXPECT_EQ(state(), complete);

    stack.restart();
    stack.remove(a);
    EXPECT_EQ(stack.snapshot(), PasteStackSnapshot());
}

TEST_F(PasteStackTest, MovesOnlyAmongUnpastedEntries) {
    EXPECT_FALSE(stack.move(a, up) || stack.move(c, down) || stack.moveBefore(a, a) || stack.moveBefore(a, Uuid()));
    EXPECT_TRUE(stack.moveBefore(a, c));
    EXPECT_EQ(order(), "|bac");
    EXPECT_TRUE(stack.moveBefore(c, b));
    EXPECT_EQ(order(), "|cba");

    stack.completeDelivery(c);
    stack.failDelivery(b);
    EXPECT_FALSE(stack.move(b, up) || stack.move(c, down) || stack.moveBefore(a, c) || stack.moveBefore(c, a));
    EXPECT_EQ(state(), failed);
    EXPECT_TRUE(stack.move(b, down));
    EXPECT_EQ(order(), "c|ab");
    EXPECT_EQ(state(), idle);
}

TEST_F(PasteStackTest, NeverDisplacesTheEntryBeingDelivered) {
    stack.beginNextDelivery();
    EXPECT_FALSE(stack.move(a, down) || stack.move(b, up) || stack.moveBefore(a, c) || stack.moveBefore(c, a));
    EXPECT_TRUE(stack.moveBefore(a, b) && stack.move(c, up));
    EXPECT_EQ(state(), delivering);
    EXPECT_TRUE(stack.completeDelivery(a));
    EXPECT_EQ(order(), "a|cb");
}

TEST_F(PasteStackTest, CollectsUntilNoCopyHasComeIn) {
    const Date start(Seconds(10)), later(Seconds(20));
    EXPECT_FALSE(stack.collect(textClip("x"), start) || stack.expireCollectionIfIdle(later));
    stack.startCollecting(start);
    stack.restart();
    EXPECT_TRUE(stack.collect(textClip("d"), later));
    EXPECT_FALSE(stack.expireCollectionIfIdle(start));
    EXPECT_TRUE(stack.expireCollectionIfIdle(later));
    EXPECT_FALSE(stack.collect(textClip("x"), later));
    EXPECT_EQ(order(), "|abcd");

    stack.startCollecting(later);
    stack.clear();
    EXPECT_EQ(stack.snapshot(), PasteStackSnapshot());
}

TEST_F(PasteStackTest, RivalThreadsDeliverEachEntryOnce) {
    for (int count = 3; count < 500; ++count) stack.append(textClip("x"));
    std::atomic<int> delivered = 0;
    const auto drain = [&] {
        while (state() != complete) {
            if (const auto entry = stack.beginNextDelivery()) {
                ++delivered;
                EXPECT_TRUE(stack.completeDelivery(entry->id));
            }
        }
    };
    std::thread rival(drain);
    drain();
    rival.join();
    EXPECT_EQ(delivered, 500);
}

}  // namespace
}  // namespace vorrel
